// Fuzzes the report language the way a template drives it: expressions and bracketed texts
// resolved against a report with a page, a memo, a data band over a small table and a variable,
// through the standard function library; and scripts run by the report's interpreter, after
// which the memo they may have changed is drawn. The first byte picks the mode, the rest is the
// text. Every outcome is a value or a vexlin::Exception: no crash, hang or huge allocation.
#include "engine/TksBand.h"
#include "engine/TksReport.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/RunBudget.h"
#include "model/TksGlobals.h"
#include "model/data/TksDBDataSet.h"
#include "model/data/TksValues.h"
#include "model/pages/TksPage.h"
#include "model/pages/TksPages.h"
#include "model/views/TksBandView.h"
#include "model/views/TksMemoView.h"
#include "platform/Component.h"
#include "platform/Exception.h"
#include "platform/MemoryTable.h"
#include "platform/StringList.h"
#include "platform/TksRecordingCanvas.h"
#include "platform/Variant.h"
#include "script/TksExpressionParser.h"
#include "script/TksNameResolver.h"
#include "script/TksScriptInterpreter.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

// One report on a data module, built afresh for every input so that a script's changes do not
// carry over.
struct Report
{
    Report()
    {
        module.setName("DataModuleFuzz");
        table = new vexlin::MemoryTable(&module);
        table->setName("Customers");
        table->addFieldDef("Name", vexlin::ftString, 40);
        table->addFieldDef("Amount", vexlin::ftFloat);
        table->open();
        const char *names[] = {"Ann", "Bob", "Cid"};
        for (int i = 0; i < 3; ++i) {
            table->append();
            table->fieldByName("Name").setValue(vexlin::Variant(std::string(names[i])));
            table->fieldByName("Amount").setValue(vexlin::Variant(1.5 * i));
            table->post();
        }
        table->first();
        adaptor = new TksDBDataSet(&module);
        adaptor->setName("ksDBDataSet1");
        adaptor->SetDataSet(table);
        report = new TksReport(&module);
        report->setName("Report1");
        page = report->Pages().Add("TksPageReport");
        memo = &page->AddNew<TksMemoView>();
        memo->SetName("Memo1");
        memo->FPixelWidth = 200;
        memo->FPixelHeight = 40;
        memo->Memo = {"[Customers.\"Name\"] [Amount]"};
        auto &dataView = page->AddNew<TksBandView>();
        dataView.SetName("MasterData1");
        dataView.BandType = btMasterData;
        band = std::make_unique<TksBand>(btMasterData, page);
        band->BandView = &dataView;
        band->DataSet = adaptor;
        page->FBands[btMasterData] = band.get();
        TksValues &values = report->Values();
        const int index = values.AppendEntry();
        values.SetName(index, "Total");
        resolver = std::make_unique<TksNameResolver>(*report);
        resolver->Install();
        resolver->BeginPass();
        ksCurrentReport = report;
        ksRootReport = report;
        ksCurrentPage = page;
        ksCurrentBand = band.get();
        ksCurrentView = memo;
        ksPageNumber = 1;
        ksTotalPages = 2;
    }

    ~Report()
    {
        resolver.reset();
        page->FBands = {};
    }

    vexlin::DataModule module;
    vexlin::MemoryTable *table = nullptr; // owned by module
    TksDBDataSet *adaptor = nullptr; // owned by module
    TksReport *report = nullptr; // owned by module
    TksPage *page = nullptr;
    TksMemoView *memo = nullptr;
    std::unique_ptr<TksBand> band;
    std::unique_ptr<TksNameResolver> resolver;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    vexlin::fuzz::FuzzEnvironment &env = vexlin::fuzz::Env();
    // Each input starts from the run state the first one found, script variables included.
    const TksRunStateSaver runState;
    if (size == 0)
        return 0;
    const vexlin::fuzz::RunBudget budget;
    const std::string text(reinterpret_cast<const char *>(data) + 1, size - 1);
    ksDocumentMode = 1;
    {
        Report report;
        // A looping script is stopped at its first check rather than running out the timeout.
        ksScriptInterpreter->TerminateRequested = [] { return true; };
        try {
            switch (data[0] % 3) {
            case 0:
                (void)ksExpressionParser->Evaluate(text).ToString();
                break;
            case 1:
                (void)report.resolver->BracketValueText(text, *report.memo);
                break;
            default: {
                vexlin::StringList code;
                vexlin::StringList errors;
                ksScriptInterpreter->Compile(vexlin::splitLines(text), code, errors);
                ksScriptInterpreter->Execute(code);
                break;
            }
            }
        } catch (const vexlin::Exception &) {
        }
        // Whatever the text set on the memo, drawing it must stay safe. Keep the area small:
        // geometry assigned by a script is outside data too.
        report.memo->FScaleX = 0.01;
        report.memo->FScaleY = 0.01;
        try {
            TksRecordingCanvas canvas;
            report.memo->Draw(canvas);
        } catch (const vexlin::Exception &) {
        }
    }
    ksScriptInterpreter->TerminateRequested = [] {
        return ksRootReport && ksRootReport->FTerminated;
    };
    env.services.clear();
    return 0;
}
