#pragma once

#include "designer/TksDataSources.h"
#include "designer/TksExpressionCheck.h"

#include <QDialog>

#include <vector>

class QLabel;
class QPlainTextEdit;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class TksReportDocument;

// The expression and script editor: the text, checked as it is typed by the report language's
// own parser and compiler (a problem marked at its line, its message beside), and the names it
// may use: the functions (name, syntax, description), the special names and the datasets'
// fields; a double click puts one into the text. Test evaluates the text over the first record.
class TksExpressionEditor : public QDialog
{
    Q_OBJECT

public:
    TksExpressionEditor(TksReportDocument &report, std::vector<TksDesignDataSet> dataSets,
                        TksTextKind kind, QWidget *parent = nullptr);

    void SetText(const QString &text);
    QString Text() const;

    // Checks the text now (typing checks it after a short pause); the problems found.
    void Check();

    const std::vector<TksTextProblem> &Problems() const { return FProblems; }

    // The line marked as wrong (from 1); 0 when none is.
    int MarkedLine() const { return FMarkedLine; }

    // Evaluates the text and shows the value or the error; the text shown.
    QString Test();

    QPlainTextEdit *TextEdit() const { return FText; }

private:
    void FillNames();
    void InsertName(QTreeWidgetItem *item);
    void MarkLine(int line);

    TksReportDocument &FReport;
    std::vector<TksDesignDataSet> FDataSets;
    TksTextKind FKind;
    QPlainTextEdit *FText = nullptr;
    QTreeWidget *FNames = nullptr;
    QLabel *FDescription = nullptr;
    QLabel *FProblem = nullptr;
    QLabel *FResult = nullptr;
    QTimer *FCheckTimer = nullptr;
    std::vector<TksTextProblem> FProblems;
    int FMarkedLine = 0;
};
