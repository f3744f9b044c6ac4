#pragma once

#include "platform/DataSource.h"

#include <QWidget>

#include <array>

class QToolButton;

namespace vexlin {

// The record navigator: a row of buttons that move through and edit the dataset of a data
// source. The buttons share the widget's width evenly, left to right, and follow the dataset's
// state (nothing to go back to, nothing to post, ...). Errors of an action are shown in a message
// box through the UI services; none leaves the widget.
class DBNavigator : public QWidget, private DataLink
{
    Q_OBJECT

public:
    enum class Button : unsigned char {
        First,
        Prior,
        Next,
        Last,
        Insert,
        Delete,
        Edit,
        Post,
        Cancel,
        Refresh,
    };
    static constexpr int kButtonCount = 10;

    explicit DBNavigator(QWidget *parent = nullptr);
    ~DBNavigator() override;

    void setDataSource(DataSource *source);

    DataSource *dataSource() const { return DataLink::dataSource(); }

    // Whether Delete asks before it deletes; on by default.
    bool confirmDelete() const { return m_confirmDelete; }

    void setConfirmDelete(bool confirm) { m_confirmDelete = confirm; }

    QToolButton *button(Button which) const { return m_buttons[static_cast<int>(which)]; }

    // What pressing the button does. Raises what the dataset raises.
    void doAction(Button which);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void dataEvent(DataEvent event) override;
    void onButtonClicked(Button which);
    void updateButtons();
    void layoutButtons();

    std::array<QToolButton *, kButtonCount> m_buttons {}; // children of this widget
    bool m_confirmDelete = true;
};

} // namespace vexlin
