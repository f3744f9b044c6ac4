#pragma once

#include "designer/TksPropertyRows.h"

#include <QTreeWidget>

#include <vector>

class TksDesignEditor;
class TksDesignerHook;
class TksSelection;

// The property inspector: the properties the selected objects share (InspectorRows), edited by
// name through the published-property layer, so the model's own checks apply (a name already
// taken is refused with the model's message). Text, numbers and colours are typed, enumerations
// chosen from their names, sets and a band's options ticked element by element; lists of lines
// (memo text, scripts) and the font open their editors. Every edit is one undo step.
class TksPropertyInspector : public QTreeWidget
{
    Q_OBJECT

public:
    TksPropertyInspector(TksDesignEditor &editor, TksSelection &selection, TksDesignerHook &hook,
                         QWidget *parent = nullptr);

    // Rebuilds the rows from the selection.
    void Refresh();

    // The row of a property; nullptr when the selection has none. Set elements are its children.
    QTreeWidgetItem *RowItem(const QString &name) const;
    const TksPropertyRow *Row(const QString &name) const;

    // Writes a row's value as typed (an enumeration by its name). A value the property refuses
    // is shown in a message box and nothing changes.
    void CommitText(const QString &name, const QString &text);
    // Opens the row's own editor: the font dialog, or (lists of lines) EditLinesRequested.
    void OpenEditor(const QString &name);

signals:
    // A list of lines was asked to be edited: the window opens the expression editor on it.
    void EditLinesRequested(const QString &propertyName);

private:
    void ElementToggled(QTreeWidgetItem *item);
    std::vector<TksObject *> Targets() const;
    void RefreshLater();

    TksDesignEditor &FEditor;
    TksSelection &FSelection;
    TksDesignerHook &FHook;
    std::vector<TksPropertyRow> FRows;
    bool FFilling = false;
    bool FRefreshPending = false;
};
