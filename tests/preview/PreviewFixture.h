#pragma once

#include "engine/TksReport.h"
#include "model/TksGlobals.h"
#include "model/pages/TksPageReport.h"
#include "model/views/TksMemoView.h"
#include "output/TksEMFPages.h"
#include "preview/TksPBox.h"
#include "preview/TksPreviewForm.h"
#include "preview/TksPreviewInstaller.h"
#include "tests/output/PreparedPagesFixture.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QToolButton>

#include <memory>
#include <string>
#include <vector>

// A memo written on a prepared page: name, geometry in report pixels, printed lines.
struct TksMemoSpec
{
    std::string Name;
    int Left = 0;
    int Top = 0;
    int Width = 100;
    int Height = 20;
    std::vector<std::string> Lines;
    std::string URLInfo;
    int Cursor = 0;
    std::vector<std::string> OnMouseEnter;
    std::vector<std::string> OnMouseLeave;
};

// Prepared pages made in code for a report, preview windows over them, and the preview's
// process-wide state (last zoom, designer, window opener) put back after each test.
class PreviewFixture : public PreparedPagesFixture
{
protected:
    PreviewFixture()
        : FSavedDesigner(ksDesigner)
    {
        ksLastScale = 1.0;
        ksLastZoomMode = pzDefault;
        FTemplate.CreateWithPaper(9, 0, 0, poPortrait);
        FReport.SetModalPreview(false);
    }

    ~PreviewFixture() override { ksDesigner = FSavedDesigner; }

    // Appends one A4 page holding the memos to the report's prepared pages.
    TksPreparedPage &AddPage(const std::vector<TksMemoSpec> &memos = {})
    {
        TksEMFPages &pages = FReport.EMFPages();
        TksPreparedPage &entry = pages.Add(FTemplate);
        auto live = std::make_unique<TksPageReport>();
        live->CreateWithPaper(9, 0, 0, poPortrait);
        for (const TksMemoSpec &memoLayout : memos) {
            auto &memo = live->AddNew<TksMemoView>();
            memo.SetName(memoLayout.Name);
            memo.FPixelLeft = memoLayout.Left;
            memo.FPixelTop = memoLayout.Top;
            memo.FPixelWidth = memoLayout.Width;
            memo.FPixelHeight = memoLayout.Height;
            memo.Memo = TksMemoStrings(memoLayout.Lines.begin(), memoLayout.Lines.end());
            memo.Memo1 = memo.Memo;
            memo.URLInfo = memoLayout.URLInfo;
            memo.Cursor = std::int16_t(memoLayout.Cursor);
            memo.OnMouseEnter =
                TksScriptStrings(memoLayout.OnMouseEnter.begin(), memoLayout.OnMouseEnter.end());
            memo.OnMouseLeave =
                TksScriptStrings(memoLayout.OnMouseLeave.begin(), memoLayout.OnMouseLeave.end());
        }
        entry.Page = std::move(live);
        pages.StorePageObjects(pages.Count() - 1);
        entry.Page.reset();
        return entry;
    }

    void AddPages(int count)
    {
        for (int i = 0; i < count; ++i)
            AddPage({{"Memo1", 20, 20, 300, 20, {"Page " + std::to_string(i + 1)}}});
    }

    // A non-modal preview of FReport with a window of the given size, laid out.
    std::unique_ptr<TksPreviewForm> Open(QSize size = QSize(800, 600))
    {
        auto form = std::make_unique<TksPreviewForm>();
        form->setWindowState(Qt::WindowNoState);
        form->resize(size);
        form->ShowWithReport(FReport);
        Settle(*form);
        return form;
    }

    static void Settle(TksPreviewForm &form)
    {
        form.layout()->activate();
        QCoreApplication::processEvents();
    }

    TksPageReport FTemplate;
    TksReport FReport;
    TksPreviewInstaller FInstaller;

private:
    TksDesigner *FSavedDesigner;
};
