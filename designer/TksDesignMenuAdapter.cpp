/*
 * Copies each item's text, check mark and enabled state into the Qt menu once, when it is added.
 */
#include "designer/TksDesignMenuAdapter.h"

#include <QAction>
#include <QMenu>

TksDesignMenuAdapter::TksDesignMenuAdapter(QMenu &menu, EntryRunner runEntry)
    : FMenu(menu)
    , FRunEntry(std::move(runEntry))
{
}

void TksDesignMenuAdapter::AddSeparator()
{
    FMenu.addSeparator();
}

void TksDesignMenuAdapter::AddItem(TksDesignMenuItem item)
{
    const QString text = QString::fromStdString(item.Text);
    QAction *action = FMenu.addAction(text);
    action->setCheckable(item.Checkable);
    action->setChecked(item.Checked);
    action->setEnabled(item.Enabled);
    // The connection keeps its own copies of runner and action, so entries outlive the adapter. An
    // item without an action does nothing.
    QObject::connect(action, &QAction::triggered, &FMenu,
                     [run = FRunEntry, text, entry = std::move(item.Action)] {
                         if (entry)
                             run(text, entry);
                     });
}
