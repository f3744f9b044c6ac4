/*
 * Builds a small report in memory, with its table, page, views and bands, for tests of the report
 * language. The constructor creates the objects from the data module down, connects them to the
 * page and the resolver, and then sets the global run state that evaluation depends on. Evaluate
 * goes through the global parser, while Resolve and Bracket call the resolver directly. A fake
 * page engine answers the position queries with numbers a test can change.
 */
#pragma once

#include "engine/TksBand.h"
#include "engine/TksReport.h"
#include "model/TksGlobals.h"
#include "model/data/TksDBDataSet.h"
#include "model/data/TksValues.h"
#include "model/pages/TksPage.h"
#include "model/pages/TksPages.h"
#include "model/views/TksBandView.h"
#include "model/views/TksMemoView.h"
#include "platform/Component.h"
#include "platform/DateTimeFormat.h"
#include "platform/FormatSettings.h"
#include "platform/MemoryTable.h"
#include "platform/Variant.h"
#include "script/TksExpressionParser.h"
#include "script/TksNameResolver.h"
#include "script/TksPageEngineState.h"
#include "script/TksVariables.h"
#include "tests/RunStateCheck.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Counters a page engine would keep, fixed by the test.
class FakePageEngine : public TksPageEngineState
{
public:
    int ColumnNo(const TksPage &) const override { return columnNo; }

    int CurrentNo(const TksPage &) const override { return currentNo; }

    int CurY(const TksPage &) const override { return curY; }

    int CurBottomY(const TksPage &) const override { return curBottomY; }

    void ShowBandByName(TksPage &, const std::string &name) override { shownBands.push_back(name); }

    // Plain members, so a test can change them between evaluations, as the cross column test does
    // with columnNo. The page passed to the methods plays no part in the answers.
    int columnNo = 2;
    int currentNo = 7;
    int curY = 300;
    int curBottomY = 1000;
    std::vector<std::string> shownBands;
};

// A report on a data module with one report page, a memo, a master data band over the table
// Customers (Name, Amount, DATE) and its footer, the resolver installed; the run state is
// given back after each test. Settings are pinned: "." decimals, month/day/year dates.
class ReportLanguageFixture : public TksRunStateFixture
{
protected:
    ReportLanguageFixture()
        : FSettings(PinnedSettings())
    {
        // The variable list is global and can be null; entries left in it by an earlier test could
        // otherwise answer a name here.
        if (ksScriptVariables)
            ksScriptVariables->Clear();
        FModule = std::make_unique<vexlin::DataModule>();
        FModule->setName("DataModuleTest");
        FTable = new vexlin::MemoryTable(FModule.get());
        FTable->setName("Customers");
        FTable->addFieldDef("Name", vexlin::ftString, 40);
        FTable->addFieldDef("Amount", vexlin::ftFloat);
        FTable->addFieldDef("DATE", vexlin::ftString, 20);
        FTable->open();
        AddCustomer("Ann", 1.5, "shadow");
        AddCustomer("Bob", 2, "b");
        AddCustomer("Cid", 3, "c");
        // Adding records moves the cursor, so it is put back on Ann, where tests expect to start.
        FTable->first();
        FAdaptor = new TksDBDataSet(FModule.get());
        FAdaptor->setName("ksDBDataSet1");
        FAdaptor->SetDataSet(FTable);
        FReport = new TksReport(FModule.get());
        FReport->setName("Report1");
        FReport->SetTitle("Sales");
        FPage = FReport->Pages().Add("TksPageReport");
        FPage->SetName("Page1");
        FMemo = &FPage->AddNew<TksMemoView>();
        FMemo->SetName("Memo1");
        FMemo->SetPixelLeft(40);
        FMemo->Font.Color = vexlin::clRed;
        FDataView = &FPage->AddNew<TksBandView>();
        FDataView->SetName("MasterData1");
        FDataView->BandType = btMasterData;
        FFooterView = &FPage->AddNew<TksBandView>();
        FFooterView->SetName("MasterFooter1");
        FFooterView->BandType = btMasterFooter;
        FDataBand = std::make_unique<TksBand>(btMasterData, FPage);
        FDataBand->BandView = FDataView;
        FDataBand->DataSet = FAdaptor;
        FFooterBand = std::make_unique<TksBand>(btMasterFooter, FPage);
        FFooterBand->BandView = FFooterView;
        FPage->FBands[btMasterData] = FDataBand.get();
        FPage->FBands[btMasterFooter] = FFooterBand.get();
        FResolver = std::make_unique<TksNameResolver>(*FReport);
        FResolver->SetPageEngine(&FEngine);
        FResolver->Install();
        FResolver->BeginPass();
        // The globals describe one moment of a run: the master data band is current and the memo
        // is the current view. Tests that need another moment, such as a footer that prints, set
        // ksCurrentBand themselves.
        ksCurrentReport = FReport;
        ksRootReport = FReport;
        ksCurrentPage = FPage;
        ksCurrentBand = FDataBand.get();
        ksCurrentView = FMemo;
        ksPageNumber = 4;
        ksTotalPages = 9;
        // Day 15 cannot be a month, so 11/15/1998 shows that the pinned month/day order was used.
        ksReportDate = *vexlin::encodeDate(1998, 11, 15);
        ksReportTime = *vexlin::encodeTime(14, 43, 35, 0);
    }

    // The order matters. The resolver was given a reference to the report, so it goes first. The
    // page drops its plain band pointers before the bands are freed, and the module goes last
    // because it owns the report, the table and the adaptor.
    ~ReportLanguageFixture() override
    {
        FResolver.reset();
        for (TksPage *page : {FPage})
            page->FBands = {};
        FDataBand.reset();
        FFooterBand.reset();
        FModule.reset();
    }

    // Static because the initializer list calls it before the fixture's members exist.
    static vexlin::FormatSettings PinnedSettings()
    {
        // The variant's own date text reads month/day/year: the pinned settings agree with it.
        vexlin::FormatSettings settings = vexlin::FormatSettings::c();
        settings.dateSeparator = '/';
        settings.shortDateFormat = "mm/dd/yyyy";
        return settings;
    }

    void AddCustomer(const std::string &name, double amount, const std::string &date)
    {
        FTable->append();
        FTable->fieldByName("Name").setValue(vexlin::Variant(name));
        FTable->fieldByName("Amount").setValue(vexlin::Variant(amount));
        FTable->fieldByName("DATE").setValue(vexlin::Variant(date));
        FTable->post();
    }

    // Appends an entry, names it and fills it in. The reference returned is to the report's own
    // entry, so a test can go on changing it.
    TksValue &AddVariable(const std::string &name, int kind, const std::string &field,
                          int otherKind = 0)
    {
        TksValues &values = FReport->Values();
        const int index = values.AppendEntry();
        values.SetName(index, name);
        TksValue &value = values.Objects(index);
        value.Typ = kind;
        value.Field = field;
        value.OtherKind = otherKind;
        return value;
    }

    vexlin::Variant Evaluate(const std::string &text) { return ksExpressionParser->Evaluate(text); }

    // Returns whatever the resolver left in value; a name it does not fill in gives a default
    // constructed Variant.
    vexlin::Variant Resolve(const std::string &name)
    {
        vexlin::Variant value;
        FResolver->ResolveValue(name, value);
        return value;
    }

    std::string Bracket(const std::string &expression)
    {
        return FResolver->BracketValueText(expression, *FMemo);
    }

    // Changes a copy and sets it back whole, so options set earlier stay on.
    void SetOption(TksReportOption option)
    {
        TksReportOptions options = FReport->Options();
        options.Include(option);
        FReport->SetOptions(options);
    }

    // Declared first, so the pinned settings are in place before the other members are built and
    // until they are destroyed.
    vexlin::ScopedFormatSettings FSettings;
    std::unique_ptr<vexlin::DataModule> FModule;
    vexlin::MemoryTable *FTable = nullptr; // owned by FModule
    TksDBDataSet *FAdaptor = nullptr; // owned by FModule
    TksReport *FReport = nullptr; // owned by FModule
    TksPage *FPage = nullptr;
    TksMemoView *FMemo = nullptr;
    TksBandView *FDataView = nullptr;
    TksBandView *FFooterView = nullptr;
    std::unique_ptr<TksBand> FDataBand;
    std::unique_ptr<TksBand> FFooterBand;
    FakePageEngine FEngine;
    std::unique_ptr<TksNameResolver> FResolver;
};
