#pragma once

#include "ModelFixture.h"
#include "model/TksGlobals.h"
#include "model/dialog/TksControl.h"
#include "model/dialog/TksDialogForm.h"
#include "model/dialog/TksPageDialog.h"
#include "model/pages/TksPages.h"
#include "script/TksNameResolver.h"
#include "script/TksVariables.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

// A visual control that records what the dialog does to it and publishes one text, Value, for
// scripts to read and write.
class ProbeControl : public TksControl
{
public:
    explicit ProbeControl(TksPage *owner, int modalResult = 0)
        : TksControl(owner)
        , FModalResult(modalResult)
    {
        FBaseName = "Probe";
    }

    static const vexlin::PublishedClass &StaticPublishedClass()
    {
        static const vexlin::PublishedClass info(
            "ProbeControl", &TksControl::StaticPublishedClass(),
            vexlin::PropertyTable<ProbeControl>()
                .string(
                    "Value", [](const ProbeControl &c) { return c.Value; },
                    [](ProbeControl &c, const std::string &v) { c.Value = v; })
                .take());
        return info;
    }

    const vexlin::PublishedClass &publishedClass() const override { return StaticPublishedClass(); }

    void PaintControl() override { Events.push_back("paint"); }

    void AttachToForm() override
    {
        Events.push_back("attach");
        AttachedForm = OwnerForm();
    }

    void PrepareForShow() override { Events.push_back("prepare"); }

    int ModalResult() const override { return FModalResult; }

    std::vector<std::string> Events;
    TksDialogForm *AttachedForm = nullptr;
    std::string Value;

private:
    int FModalResult;
};

// Runs dialog pages as a preparation pass does: print mode, the report's names installed for its
// scripts, the script variables emptied before (the saver gives back those of before).
class DialogFixture : public ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        ksDocumentMode = 1;
        ksScriptVariables->Clear();
        FResolver = std::make_unique<TksNameResolver>(Report());
        FResolver->Install();
    }

    void TearDown() override { FResolver.reset(); }

    TksPageDialog &AddDialog(const std::string &name = "Dialog1")
    {
        auto *dialog = dynamic_cast<TksPageDialog *>(Report().Pages().Add("TksPageDialog"));
        dialog->SetName(name);
        return *dialog;
    }

    // The names of the report are indexed for the pass first, as the pass driver does.
    void Start(TksPageDialog &dialog)
    {
        FResolver->BeginPass();
        dialog.StartPreparation();
    }

    // The user's answer to every dialog window shown from now on.
    void AnswerWith(int modalResult)
    {
        FUi.onDialog = [modalResult](QDialog &) { return modalResult; };
    }

    vexlin::Variant Variable(const std::string &name) const
    {
        return ksScriptVariables->Value(name);
    }

    // The report windows the headless services were asked to show, by title.
    std::vector<std::string> ShownDialogs() const
    {
        std::vector<std::string> titles;
        for (const auto &call : FUi.calls()) {
            if (call.kind == vexlin::HeadlessUiServices::CallKind::Dialog)
                titles.push_back(call.title);
        }
        return titles;
    }

    std::unique_ptr<TksNameResolver> FResolver;
};
