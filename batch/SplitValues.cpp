/*
 * Finds the dataset that drives the report's first master data band and evaluates an expression at
 * each of its records. A caller takes the dataset from masterDataSet, which raises when there is
 * none it can use, and passes it to splitValues with the same report. Evaluation goes through
 * global report pointers and a global expression parser, so two calls must not run at the same
 * time in one process.
 */
#include "batch/SplitValues.h"

#include "engine/TksReport.h"
#include "model/TksGlobals.h"
#include "model/TksUtils.h"
#include "model/data/TksDBDataSet.h"
#include "model/pages/TksPageReport.h"
#include "model/pages/TksPages.h"
#include "model/views/TksBandView.h"
#include "platform/DataSet.h"
#include "platform/Exception.h"
#include "platform/ScopeGuard.h"
#include "script/TksExpressionParser.h"
#include "script/TksNameResolver.h"

namespace vexlin::batch {
namespace {

// First means page order, then object order within the page, not the position on the paper. Pages
// that are not report pages are skipped.
TksBandView *firstMasterBand(TksReport &report)
{
    for (int i = 0; i < report.Pages().Count(); ++i) {
        auto *page = dynamic_cast<TksPageReport *>(&report.Pages().Pages(i));
        if (!page)
            continue;
        for (int j = 0; j < page->ObjectCount(); ++j) {
            auto *band = dynamic_cast<TksBandView *>(&page->Object(j));
            if (band && band->BandType == btMasterData)
                return band;
        }
    }
    return nullptr;
}

} // namespace

vexlin::DataSet &masterDataSet(TksReport &report)
{
    const TksBandView *band = firstMasterBand(report);
    if (!band)
        throw Exception("the report has no master data band whose records could be split");
    TksDataset *reportDataSet = nullptr;
    // A band that names no dataset falls back to the report's own, but only in a simple report. A
    // text that IsCountedDatasetText accepts is no component name, so it is not looked up and
    // leaves the pointer null.
    if (band->DataSet.empty())
        reportDataSet = report.ReportType() == rtSimple ? report.Dataset() : nullptr;
    else if (!IsCountedDatasetText(band->DataSet))
        reportDataSet =
            dynamic_cast<TksDataset *>(FindComponentByName(report.owner(), band->DataSet));
    // A dynamic_cast of null is null, so a missing name, a counted band and a dataset of another
    // kind all end in the one exception below.
    auto *records = dynamic_cast<TksDBDataSet *>(reportDataSet);
    vexlin::DataSet *dataSet = records ? records->DataSet() : nullptr;
    if (!dataSet)
        throw Exception(
            QStringLiteral("the master data band %1 reads no dataset of records "
                           "(\"%2\"): give it one with -d")
                .arg(QString::fromStdString(band->Name()), QString::fromStdString(band->DataSet))
                .toStdString());
    // splitValues walks to the end and then returns to the first record, which a forward-only
    // cursor cannot do.
    if (dataSet->isForwardOnly())
        throw Exception(QStringLiteral("the dataset %1 is read forward only (cursor=forward): "
                                       "a burst needs its records held; leave cursor=forward out")
                            .arg(QString::fromStdString(band->DataSet))
                            .toStdString());
    return *dataSet;
}

std::vector<QString> splitValues(TksReport &report, vexlin::DataSet &master,
                                 const QString &expression)
{
    const std::string text = StripBrackets(expression.trimmed().toStdString());
    // The report pointers and the resolver have to be in place before the loop, as the parser is
    // given only the expression's text and must find the names in it through them.
    vexlin::ScopedValue<TksReportDocument *> current(ksCurrentReport, &report);
    vexlin::ScopedValue<TksReportDocument *> root(ksRootReport, &report);
    TksNameResolver resolver(report);
    resolver.Install();
    resolver.BeginPass();
    std::vector<QString> values;
    values.reserve(static_cast<size_t>(master.recordCount()));
    master.open();
    // The cursor itself selects the record being evaluated, so values[i] belongs to the i-th
    // record in dataset order. Equal values are kept, one entry per record.
    for (master.first(); !master.eof(); master.next())
        values.push_back(QString::fromStdString(ksExpressionParser->Evaluate(text).ToString()));
    // Leaves the dataset on its first record instead of at its end, for whatever reads it next.
    master.first();
    return values;
}

} // namespace vexlin::batch
