/*
 * Keeps a whole print job in memory so that a test can drive a printer and read back what was
 * printed. beginDocument opens the job, callers draw on canvas(), and newPage, endDocument and
 * abortDocument each turn the recorded calls into one line of jobLog. These methods share the
 * printing flag: it must be set before a sheet can be finished and clear before a job can begin.
 * The settings are public fields, so a test can change papers, margin or resolution directly.
 */
#pragma once

#include "platform/Exception.h"
#include "platform/PrinterDevice.h"
#include "platform/TksRecordingCanvas.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// A printer that exists only in memory: papers with their sizes in dots, a fixed unprintable
// margin, counters of what the wrapper asked it to do, and a log of the print job: one line per
// document begun ("begin TITLE on PAPER portrait|landscape"), per sheet finished ("sheet " and
// the texts drawn on it, joined by " | "), and per document ended ("end") or aborted ("abort").
class FakePrinterDevice : public vexlin::PrinterDevice
{
public:
    struct Paper
    {
        QString name;
        int code;
        int widthDots; // portrait
        int heightDots;
    };

    QStringList printerNames() const override { return names; }

    int currentPrinterIndex() const override { return current; }

    void setCurrentPrinterIndex(int index) override
    {
        // Stored without a check against names.
        current = index;
        ++printerChanges;
    }

    bool isPrinting() const override { return printing; }

    int orientation() const override { return orientationValue; }

    // Folds the value to two states: 1 and 2 both read back as 1 (landscape), anything else as 0
    // (portrait).
    void setOrientation(int value) override
    {
        // Like most drivers, only portrait and landscape exist.
        orientationValue = (value == 1 || value == 2) ? 1 : 0;
        // Counts calls, so setting the same orientation again is counted too.
        ++orientationChanges;
    }

    int resolutionX() const override { return dpiX; }

    int resolutionY() const override { return dpiY; }

    std::vector<vexlin::PrinterPaper> supportedPapers() const override
    {
        std::vector<vexlin::PrinterPaper> result;
        for (const Paper &paper : papers)
            result.push_back({paper.name, paper.code});
        return result;
    }

    QString currentPaperName() const override
    {
        return currentPaper >= 0 && currentPaper < int(papers.size()) ? papers[currentPaper].name
                                                                      : QString();
    }

    // An unknown name keeps the current paper but still counts as a change. The loop does not stop
    // at a match, so the last of two equal names wins.
    void setCurrentPaperName(const QString &name) override
    {
        ++paperChanges;
        for (int i = 0; i < int(papers.size()); ++i)
            if (papers[i].name == name)
                currentPaper = i;
    }

    QRect paperRect() const override
    {
        if (currentPaper < 0 || currentPaper >= int(papers.size()))
            return QRect();
        return paperRect(currentPaper);
    }

    QRect printableRect() const override
    {
        const QRect paper = paperRect();
        // The margin is taken off both sides: A4 portrait, 2480 x 3508, leaves 2380 x 3408
        // starting at (50, 50).
        return QRect(marginDots, marginDots, paper.width() - 2 * marginDots,
                     paper.height() - 2 * marginDots);
    }

    // Landscape swaps the sides, so A4 becomes 3508 x 2480. An index outside papers throws
    // std::out_of_range from at().
    QRect paperRect(int index) const override
    {
        const Paper &paper = papers.at(index);
        if (orientationValue == 1)
            return QRect(0, 0, paper.heightDots, paper.widthDots);
        return QRect(0, 0, paper.widthDots, paper.heightDots);
    }

    QPrinter *printer() override { return nullptr; }

    // Both checks come before any change of state, so a refused job leaves no log line and the
    // printer stays idle.
    void beginDocument(const QString &title) override
    {
        if (printing)
            throw std::logic_error("beginDocument while a document is open");
        if (refuseJobs)
            throw vexlin::Exception("refused: " + title.toStdString());
        printing = true;
        drawing.ClearCalls();
        drawing.SetPrinterCanvas(true);
        jobLog.push_back("begin " + title.toStdString() + " on " + currentPaperName().toStdString()
                         + (orientationValue == 1 ? " landscape" : " portrait"));
    }

    // Only closes the sheet in progress. Ending the job right after newPage therefore logs one
    // more sheet, with no text.
    void newPage() override
    {
        requireOpen();
        finishSheet();
    }

    void endDocument() override
    {
        requireOpen();
        // The sheet is finished while printing is still true, so onSheet sees an open job here.
        finishSheet();
        printing = false;
        jobLog.push_back("end");
    }

    // The unfinished sheet is logged before the abort: aborting right after the begin gives "begin
    // ...", "sheet ", "abort".
    bool abortDocument() override
    {
        requireOpen();
        finishSheet();
        printing = false;
        jobLog.push_back("abort");
        return true;
    }

    TksCanvas *canvas() override { return printing ? &drawing : nullptr; }

    // The texts of every sheet, in printed order.
    std::vector<std::string> sheets() const
    {
        std::vector<std::string> result;
        for (const std::string &line : jobLog)
            if (line.rfind("sheet ", 0) == 0)
                result.push_back(line.substr(6));
        return result;
    }

    QStringList names {QStringLiteral("Office"), QStringLiteral("Lab")};
    // Index into names, so "Lab" is selected at the start.
    int current = 1;
    bool printing = false;
    int orientationValue = 0;
    int dpiX = 300;
    int dpiY = 300;
    // Sizes are dots at 300 dpi (Letter: 8.5 x 300 = 2550) and do not follow a change of dpiX or
    // dpiY.
    std::vector<Paper> papers {
        {QStringLiteral("A4"), 9, 2480, 3508},
        {QStringLiteral("Letter"), 1, 2550, 3300},
        {QStringLiteral("A5"), 11, 1748, 2480},
    };
    int currentPaper = 0;
    int marginDots = 50;
    int printerChanges = 0;
    int orientationChanges = 0;
    int paperChanges = 0;
    bool refuseJobs = false;
    std::function<void()> onSheet; // called as each sheet is finished
    std::vector<std::string> jobLog;
    TksRecordingCanvas drawing; // the page being printed

private:
    void requireOpen() const
    {
        if (!printing)
            throw std::logic_error("no document is open");
    }

    // The line is logged and the canvas cleared before onSheet runs, so the callback finds this
    // sheet in jobLog and a blank page.
    void finishSheet()
    {
        std::string texts;
        for (const TksRecordingCanvas::Call &call : drawing.Calls()) {
            if (call.op != TksRecordingCanvas::Op::TextOut
                && call.op != TksRecordingCanvas::Op::TextRect)
                continue;
            // The separator depends on the text gathered so far, so leading empty texts add none:
            // "", "A", "B" give "A | B".
            texts += texts.empty() ? call.text : " | " + call.text;
        }
        jobLog.push_back("sheet " + texts);
        drawing.ClearCalls();
        if (onSheet)
            onSheet();
    }
};
