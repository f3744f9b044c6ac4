#pragma once

#include "platform/PrinterDevice.h"

#include <stdexcept>
#include <vector>

// A printer that exists only in memory: papers with their sizes in dots, a fixed unprintable
// margin, and counters of what the wrapper asked it to do.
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
        current = index;
        ++printerChanges;
    }

    bool isPrinting() const override { return printing; }

    int orientation() const override { return orientationValue; }

    void setOrientation(int value) override
    {
        // Like most drivers, only portrait and landscape exist.
        orientationValue = (value == 1 || value == 2) ? 1 : 0;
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
        return QRect(marginDots, marginDots, paper.width() - 2 * marginDots,
                     paper.height() - 2 * marginDots);
    }

    QRect paperRect(int index) const override
    {
        const Paper &paper = papers.at(index);
        if (orientationValue == 1)
            return QRect(0, 0, paper.heightDots, paper.widthDots);
        return QRect(0, 0, paper.widthDots, paper.heightDots);
    }

    QPrinter *printer() override { return nullptr; }

    QStringList names {QStringLiteral("Office"), QStringLiteral("Lab")};
    int current = 1;
    bool printing = false;
    int orientationValue = 0;
    int dpiX = 300;
    int dpiY = 300;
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
};
