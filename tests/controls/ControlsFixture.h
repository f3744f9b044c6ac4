#pragma once

#include "controls/TksDialogControls.h"
#include "engine/TksReport.h"
#include "model/TksClassRegistry.h"
#include "model/TksGlobals.h"
#include "model/dialog/TksPageDialog.h"
#include "model/pages/TksPages.h"
#include "model/views/TksView.h"
#include "platform/FormatSettings.h"
#include "platform/HeadlessUiServices.h"
#include "script/TksNameResolver.h"
#include "script/TksScriptInterpreter.h"
#include "script/TksVariables.h"
#include "tests/RunStateCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

// A report with the dialog page Dialog1, the dialog controls registered, the report's names
// installed for scripts and expressions, print mode, headless dialogs and pinned number and
// date settings; the run state is given back after each test.
class ControlsFixture : public TksRunStateFixture
{
protected:
    // PinnedSettings is static because it is called here, while the members are still being built.
    ControlsFixture()
        : FSettings(PinnedSettings())
    {
    }

    void SetUp() override
    {
        RegisterDialogControls(*ksClassRegistry);
        FReport = std::make_unique<TksReport>();
        ksCurrentReport = FReport.get();
        ksDocumentMode = 1;
        ksVersion = 31;
        ksScriptVariables->Clear();
        FDialog = dynamic_cast<TksPageDialog *>(FReport->Pages().Add("TksPageDialog"));
        FResolver = std::make_unique<TksNameResolver>(*FReport);
        FResolver->Install();
    }

    void TearDown() override
    {
        FResolver.reset();
        FReport.reset();
    }

    static vexlin::FormatSettings PinnedSettings()
    {
        vexlin::FormatSettings settings = vexlin::FormatSettings::c();
        settings.dateSeparator = '-';
        settings.shortDateFormat = "yyyy-mm-dd";
        return settings;
    }

    // A control of a registered class on Dialog1, made as a template would make it.
    template <class T> T &Add(const std::string &className, const std::string &name)
    {
        const TksAddInObjectInfo *info = ksClassRegistry->FindAddIn(className);
        EXPECT_NE(info, nullptr) << className;
        std::unique_ptr<TksView> view = info->Create(FDialog);
        // Taken before the move below. Moving the unique_ptr hands over ownership but leaves the
        // object where it is, so the reference returned stays good while the page holds the
        // control.
        auto *control = dynamic_cast<T *>(view.get());
        EXPECT_NE(control, nullptr) << className;
        view->SetName(name);
        FDialog->AddObject(std::move(view));
        return *control;
    }

    void Run(const vexlin::StringList &source)
    {
        FResolver->BeginPass();
        vexlin::StringList code;
        vexlin::StringList errors;
        ksScriptInterpreter->Compile(source, code, errors);
        // On a compile error this leaves Run before Execute. The failure is recorded, but the
        // calling test goes on.
        ASSERT_THAT(errors, testing::IsEmpty());
        ksScriptInterpreter->Execute(code);
    }

    // The text a memo would print for [expression].
    std::string Bracket(const std::string &expression)
    {
        FResolver->BeginPass();
        return FResolver->BracketValueText(expression);
    }

    vexlin::ScopedFormatSettings FSettings;
    vexlin::HeadlessUiServices FUi;
    // Declared after FUi because it refers to it: members are destroyed in reverse order, so the
    // scope ends while the services still exist.
    vexlin::ScopedUiServices FUiScope {FUi};
    std::unique_ptr<TksReport> FReport;
    TksPageDialog *FDialog = nullptr; // owned by FReport
    std::unique_ptr<TksNameResolver> FResolver;
};
