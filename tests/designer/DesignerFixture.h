#pragma once

#include "designer/TksDesignDocument.h"
#include "designer/TksDesignEditor.h"
#include "designer/TksDesignerHook.h"
#include "engine/TksReport.h"
#include "model/TksGlobals.h"
#include "platform/Component.h"
#include "platform/HeadlessUiServices.h"
#include "tests/RunStateCheck.h"
#include "tests/TestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

// A designer over one report: the report (in a component owner, as programs hold it), the model
// hook registered for the test, the document and its editor; dialogs are answered headlessly and
// the run state the designer sets is given back after each test.
class DesignerFixture : public TksRunStateFixture
{
protected:
    DesignerFixture()
    {
        FHook.SetDocument(&FDocument);
        ksDocumentMode = 0;
    }

    void OpenExample(const char *name = "examples/grouped.vxf")
    {
        FDocument.Open(SourcePath(name));
    }

    vexlin::HeadlessUiServices FUi;
    vexlin::ScopedUiServices FUiScope {FUi};
    vexlin::Component FOwner;
    TksReport *FReport = new TksReport(&FOwner); // owned by FOwner
    TksDesignerHook FHook;
    TksDesignerRegistration FRegistration {FHook};
    TksDesignDocument FDocument {*FReport};
    TksDesignEditor FEditor {FDocument};
};
