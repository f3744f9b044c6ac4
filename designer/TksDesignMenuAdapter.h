#pragma once

#include "model/views/TksDesignMenu.h"

#include <QString>

#include <functional>

class QMenu;

// Shows a view's design-time menu (FillDesignMenu) as entries of a Qt menu. Each entry's action
// runs through runEntry, which makes it one undo step (TksDesignEditor::Change).
class TksDesignMenuAdapter : public TksDesignMenu
{
public:
    using EntryRunner = std::function<void(const QString &text, const std::function<void()> &)>;

    TksDesignMenuAdapter(QMenu &menu, EntryRunner runEntry);

    void AddSeparator() override;
    void AddItem(TksDesignMenuItem item) override;

private:
    QMenu &FMenu;
    EntryRunner FRunEntry;
};
