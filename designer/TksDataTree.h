#pragma once

#include "designer/TksDataSources.h"

#include <QTreeWidget>

namespace vexlin {
class Component;
} // namespace vexlin

// The mime type of a field dragged from the data tree: the memo text that shows it.
inline constexpr char ksFieldMimeType[] = "application/x-vexlin-field";

// The report's datasets and their fields, from the components the report's owner holds. A field
// dragged onto the canvas becomes a memo that shows it; a dataset dragged gives its name.
class TksDataTree : public QTreeWidget
{
    Q_OBJECT

public:
    explicit TksDataTree(const vexlin::Component &owner, QWidget *parent = nullptr);

    // Reads the datasets again (after a source was opened).
    void Refresh();

    const std::vector<TksDesignDataSet> &DataSets() const { return FDataSets; }

protected:
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &items) const override;
    QStringList mimeTypes() const override;

private:
    const vexlin::Component &FOwner;
    std::vector<TksDesignDataSet> FDataSets;
};
