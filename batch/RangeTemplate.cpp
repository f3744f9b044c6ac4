#include "batch/RangeTemplate.h"

#include "engine/TksReport.h"
#include "model/pages/TksPageReport.h"
#include "model/pages/TksPages.h"
#include "model/views/TksBandView.h"

#include <QRegularExpression>

#include <functional>

namespace vexlin::batch {
namespace {

void forEachBand(TksReport &report, const std::function<void(TksBandView &)> &visit)
{
    for (int i = 0; i < report.Pages().Count(); ++i) {
        auto *page = dynamic_cast<TksPageReport *>(&report.Pages().Pages(i));
        if (!page)
            continue;
        for (int j = 0; j < page->ObjectCount(); ++j) {
            if (auto *band = dynamic_cast<TksBandView *>(&page->Object(j)))
                visit(*band);
        }
    }
}

// What a memo's text asks of the whole report that a range cannot know: rows counted through the
// report, or totals in a page band, which run on from page to page.
QString wholeReportCounter(TksReport &report)
{
    static const QRegularExpression rowCounter(QStringLiteral("LINE(THROUGH)?#"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression aggregate(QStringLiteral("\\b(SUM|COUNT|AVG|MIN|MAX)\\s*\\("),
                                              QRegularExpression::CaseInsensitiveOption);
    std::vector<const TksBandView *> pageBands;
    forEachBand(report, [&](TksBandView &band) {
        if (band.BandType == btPageHeader || band.BandType == btPageFooter)
            pageBands.push_back(&band);
    });
    for (int i = 0; i < report.Pages().Count(); ++i) {
        TksPage &page = report.Pages().Pages(i);
        for (int j = 0; j < page.ObjectCount(); ++j) {
            const TksObject &object = page.Object(j);
            if (dynamic_cast<const TksBandView *>(&object))
                continue;
            const QString text = QString::fromStdString(object.GetText());
            if (text.contains(rowCounter))
                return QStringLiteral("%1 counts rows through the whole report")
                    .arg(QString::fromStdString(object.Name()));
            const bool inPageBand =
                std::any_of(pageBands.begin(), pageBands.end(), [&](auto *band) {
                    return object.FPixelTop >= band->FPixelTop
                        && object.FPixelTop <= band->FPixelTop + band->FPixelHeight;
                });
            if (inPageBand && text.contains(aggregate))
                return QStringLiteral("%1 totals pages through the whole report")
                    .arg(QString::fromStdString(object.Name()));
        }
    }
    return {};
}

} // namespace

QString whyNotInRanges(TksReport &report)
{
    if (report.ReportType() == rtMultiple)
        return QStringLiteral("a composite report repeats itself per record");
    int reportPages = 0;
    for (int i = 0; i < report.Pages().Count(); ++i)
        reportPages += dynamic_cast<TksPageReport *>(&report.Pages().Pages(i)) ? 1 : 0;
    if (reportPages != 1)
        return QStringLiteral("the template has %1 report pages").arg(reportPages);
    bool summary = false;
    bool masterFooter = false;
    int masterBands = 0;
    const TksBandView *outlined = nullptr;
    forEachBand(report, [&](TksBandView &band) {
        if (!outlined && !band.Outline.empty())
            outlined = &band;
        summary = summary || (band.BandType == btReportSummary && band.Visible());
        masterFooter = masterFooter || (band.BandType == btMasterFooter && band.Visible());
        masterBands += band.BandType == btMasterData ? 1 : 0;
    });
    if (summary)
        return QStringLiteral("its report summary needs every record in one preparation");
    // The footer closes the list once, after its last record: each range would print it, with
    // the totals of its own records only.
    if (masterFooter)
        return QStringLiteral("its master footer needs every record in one preparation");
    // Only the first list's records are cut: every range would print the other lists whole.
    if (masterBands > 1)
        return QStringLiteral("the template has %1 master data bands").arg(masterBands);
    // The PDF join copies the parts' pages, not their outlines: the document would have none.
    if (outlined)
        return QStringLiteral("%1 makes outline entries, which the join of ranges would lose")
            .arg(outlined->Name().empty() ? QStringLiteral("a band")
                                          : QString::fromStdString(outlined->Name()));
    return wholeReportCounter(report);
}

QString outermostGroupCondition(TksReport &report)
{
    const TksBandView *outermost = nullptr;
    forEachBand(report, [&](TksBandView &band) {
        if (band.BandType == btGroupHeader && (!outermost || band.FPixelTop < outermost->FPixelTop))
            outermost = &band;
    });
    return outermost ? QString::fromStdString(outermost->GroupCondition) : QString();
}

RangeTemplate::RangeTemplate(TksReport &report, bool firstRange, bool lastRange)
{
    forEachBand(report, [&](TksBandView &band) {
        const bool pageBand = band.BandType == btPageHeader || band.BandType == btPageFooter;
        const bool onceAtStart = band.BandType == btReportTitle
            || (band.BandType == btMasterHeader && !(band.Flags & ksBandShowOnAllPages));
        if (!onceAtStart && !pageBand)
            return;
        m_saved.push_back(Saved {&band, band.Flags, band.Visible()});
        // The title and a list's header print once, before the first record; a header shown on
        // all pages prints at the top of a range's first page as it does after any page break.
        if (onceAtStart && !firstRange)
            band.SetVisible(false);
        // The range's first and last pages are pages in the middle of the document.
        if (pageBand && !firstRange)
            band.Flags |= ksBandOnFirstPage;
        if (pageBand && !lastRange)
            band.Flags |= ksBandOnLastPage;
    });
}

RangeTemplate::~RangeTemplate()
{
    for (const Saved &saved : m_saved) {
        saved.band->Flags = saved.flags;
        saved.band->SetVisible(saved.visible);
    }
}

} // namespace vexlin::batch
