#include "platform/DBNavigator.h"

#include "platform/UiServices.h"

#include <QResizeEvent>
#include <QToolButton>

#include <exception>

namespace vexlin {

namespace {

struct ButtonInfo
{
    const char *name; // object name, so that tests and style sheets can find the button
    const char *glyph;
    const char *hint;
};

// In the order of DBNavigator::Button.
constexpr ButtonInfo kButtons[DBNavigator::kButtonCount] = {
    {"First", "|\u25C0", "First record"}, {"Prior", "\u25C0", "Prior record"},
    {"Next", "\u25B6", "Next record"},    {"Last", "\u25B6|", "Last record"},
    {"Insert", "+", "Insert record"},     {"Delete", "\u2212", "Delete record"},
    {"Edit", "\u270E", "Edit record"},    {"Post", "\u2714", "Post edit"},
    {"Cancel", "\u2716", "Cancel edit"},  {"Refresh", "\u21BB", "Refresh data"},
};

constexpr char kDeleteQuestion[] = "Delete record?";

} // namespace

DBNavigator::DBNavigator(QWidget *parent)
    : QWidget(parent)
{
    for (int i = 0; i < kButtonCount; ++i) {
        auto *button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(kButtons[i].name));
        button->setText(QString::fromUtf8(kButtons[i].glyph));
        button->setToolTip(QString::fromUtf8(kButtons[i].hint));
        button->setAutoRaise(true); // flat: the navigator draws no bevel of its own
        button->setFocusPolicy(Qt::NoFocus);
        const Button which = static_cast<Button>(i);
        connect(button, &QToolButton::clicked, this, [this, which] { onButtonClicked(which); });
        m_buttons[i] = button;
    }
    updateButtons();
}

DBNavigator::~DBNavigator() = default;

void DBNavigator::setDataSource(DataSource *source)
{
    DataLink::setDataSource(source);
    updateButtons();
}

void DBNavigator::doAction(Button which)
{
    DataSet *data = dataSet();
    if (!data)
        return;
    switch (which) {
    case Button::First:
        data->first();
        break;
    case Button::Prior:
        data->prior();
        break;
    case Button::Next:
        data->next();
        break;
    case Button::Last:
        data->last();
        break;
    case Button::Insert:
        data->insert();
        break;
    case Button::Delete:
        if (m_confirmDelete
            && uiServices().messageBox(std::string(), kDeleteQuestion, MessageIcon::Question,
                                       MessageButton::Ok | MessageButton::Cancel,
                                       MessageButton::Cancel)
                != MessageButton::Ok)
            return;
        data->deleteRecord();
        break;
    case Button::Edit:
        data->edit();
        break;
    case Button::Post:
        data->post();
        break;
    case Button::Cancel:
        data->cancel();
        break;
    case Button::Refresh:
        data->refresh();
        break;
    }
}

void DBNavigator::onButtonClicked(Button which)
{
    // Nothing may leave a slot: the dataset's complaint goes to the user.
    try {
        doAction(which);
    } catch (const std::exception &error) {
        uiServices().messageBox(std::string(), error.what(), MessageIcon::Critical);
    }
    updateButtons();
}

void DBNavigator::dataEvent(DataEvent event)
{
    updateButtons();
}

void DBNavigator::updateButtons()
{
    const DataSet *data = dataSet();
    const bool active = data && data->isActive();
    const bool editing =
        active && (data->state() == DataSetState::Edit || data->state() == DataSetState::Insert);
    const bool modifiable = active && data->canModify();
    // While a record is being inserted or edited every move first stores it, so moving stays
    // possible; at the ends there is nowhere to go.
    const bool canGoBack = active && (editing || !data->bof());
    const bool canGoOn = active && (editing || !data->eof());
    const bool hasRecord = active && !data->isEmpty();

    button(Button::First)->setEnabled(canGoBack);
    button(Button::Prior)->setEnabled(canGoBack);
    button(Button::Next)->setEnabled(canGoOn);
    button(Button::Last)->setEnabled(canGoOn);
    button(Button::Insert)->setEnabled(modifiable);
    button(Button::Delete)->setEnabled(modifiable && (hasRecord || editing));
    button(Button::Edit)->setEnabled(modifiable && !editing && hasRecord);
    button(Button::Post)->setEnabled(editing);
    button(Button::Cancel)->setEnabled(editing);
    button(Button::Refresh)->setEnabled(active);
}

void DBNavigator::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutButtons();
}

void DBNavigator::layoutButtons()
{
    // The buttons fill the width left to right; the pixels that do not divide evenly go to the
    // buttons as they come, so the last one ends exactly at the right edge.
    const int totalWidth = width();
    for (int i = 0; i < kButtonCount; ++i) {
        const int left = i * totalWidth / kButtonCount;
        const int right = (i + 1) * totalWidth / kButtonCount;
        m_buttons[i]->setGeometry(left, 0, right - left, height());
    }
}

} // namespace vexlin
