#pragma once

#include "engine/TksReport.h"
#include "model/TksGlobals.h"
#include "model/pages/TksPageReport.h"
#include "model/views/TksLineView.h"
#include "model/views/TksMemoView.h"
#include "output/TExportFilters.h"
#include "output/TksEMFPages.h"
#include "tests/output/PreparedPagesFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// A tool's standard output, or an empty optional when it is not installed.
inline std::optional<std::string> RunTool(const char *tool, const QStringList &arguments)
{
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(QString::fromLatin1(tool), arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return "failed: " + process.readAllStandardError().toStdString();
    return process.readAllStandardOutput().toStdString();
}

// A small prepared report built in code, as the band engine leaves it, for the filters to
// export. Each page: a page header with the captions "Name" and "Amount", data bands of a name
// and a right-aligned amount, a band holding only a rule, and the page footer "Page N".
//   page 1: Apples | 1,250.50    Pears, ripe | 7
//   page 2: Plums "red" | 007    and a memo of the two lines "two", "lines"
class ExportFixture : public PreparedPagesFixture
{
protected:
    ExportFixture()
    {
        FReport.SetShowProgress(false);
        FTemplate.CreateWithPaper(9, 0, 0, poPortrait);
    }

    // A memo of a band of the given kind at (x, y), in Liberation Sans 10 pt.
    static TksMemoView &Memo(TksPage &page, TksBandType kind, int x, int y,
                             std::vector<std::string> lines, int width = 200)
    {
        TksMemoView &memo = page.AddNew<TksMemoView>();
        memo.SetName("Memo" + std::to_string(page.ObjectCount()));
        memo.FPixelLeft = x;
        memo.FPixelTop = y;
        memo.FPixelWidth = width;
        memo.FPixelHeight = 20 * int(std::max<size_t>(lines.size(), 1));
        memo.Font.Name = "Liberation Sans";
        memo.Font.Size = 10;
        memo.Memo = TksMemoStrings(lines.begin(), lines.end());
        memo.FParentBandKind = kind;
        return memo;
    }

    // Marks the views added since `first` as one printed band, as the band engine does.
    static void Band(TksPage &page, int first)
    {
        for (int i = first; i < page.ObjectCount(); ++i) {
            auto &view = dynamic_cast<TksView &>(page.Object(i));
            view.Flags &= ~(ksFlagFirstInBand | ksFlagLastInBand);
            if (i == first)
                view.Flags |= ksFlagFirstInBand;
            if (i == page.ObjectCount() - 1)
                view.Flags |= ksFlagLastInBand;
        }
    }

    static void Row(TksPage &page, TksBandType kind, int y, const std::string &name,
                    const std::string &amount)
    {
        const int first = page.ObjectCount();
        Memo(page, kind, 40, y, {name});
        Memo(page, kind, 300, y, {amount}, 100).SetAlignment(taRightJustify);
        Band(page, first);
    }

    // An empty A4 page to put views on before it is stored.
    static std::unique_ptr<TksPageReport> NewPage()
    {
        auto page = std::make_unique<TksPageReport>();
        page->CreateWithPaper(9, 0, 0, poPortrait);
        return page;
    }

    // Stores page as the report's next prepared page, as the band engine leaves it.
    void Store(std::unique_ptr<TksPageReport> page)
    {
        TksEMFPages &pages = FReport.EMFPages();
        TksPreparedPage &entry = pages.Add(FTemplate);
        entry.Page = std::move(page);
        pages.StorePageObjects(pages.Count() - 1);
        entry.Page.reset();
    }

    void AddPage(int number, const std::vector<std::pair<std::string, std::string>> &rows,
                 const std::vector<std::string> &note = {})
    {
        std::unique_ptr<TksPageReport> page = NewPage();
        Row(*page, btPageHeader, 40, "Name", "Amount");
        int y = 70;
        for (const auto &[name, amount] : rows) {
            Row(*page, btMasterData, y, name, amount);
            y += 25;
        }
        if (!note.empty()) {
            const int first = page->ObjectCount();
            Memo(*page, btMasterData, 40, y, note);
            Band(*page, first);
            y += 45;
        }
        const int rule = page->ObjectCount();
        TksLineView &line = page->AddNew<TksLineView>();
        line.SetName("Rule");
        line.FPixelLeft = 40;
        line.FPixelTop = y;
        line.FPixelWidth = 360;
        line.Frames = ksbTop;
        line.FParentBandKind = btMasterFooter;
        Band(*page, rule);
        const int footer = page->ObjectCount();
        Memo(*page, btPageFooter, 40, 1000, {"Page " + std::to_string(number)});
        Band(*page, footer);
        Store(std::move(page));
    }

    void AddSampleReport()
    {
        AddPage(1, {{"Apples", "1,250.50"}, {"Pears, ripe", "7"}});
        AddPage(2, {{"Plums \"red\"", "007"}}, {"two", "lines"});
    }

    template <class Filter> std::string Export(const char *fileName)
    {
        const QString path = FDir.filePath(QString::fromLatin1(fileName));
        FReport.ExportPrepared(&ExportFilterClassOf<Filter>(), path.toStdString());
        return path.toStdString();
    }

    static QByteArray Contents(const std::string &path)
    {
        QFile file(QString::fromStdString(path));
        if (!file.open(QIODevice::ReadOnly))
            return "<missing>";
        return file.readAll();
    }

    QStringList FolderEntries() const
    {
        return QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    TksPageReport FTemplate;
    TksReport FReport;
};
