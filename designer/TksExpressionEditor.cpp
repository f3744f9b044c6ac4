/*
 * Lets the user edit an expression or script, check it, try it out and insert names from a tree.
 * Typing restarts a single-shot timer that ends in Check, which keeps the problems, shows the
 * first one and marks its line; SetText and Test run Check at once. The tree's leaves carry the
 * text to insert and, where there is one, a description under two item roles, which the
 * double-click and selection handlers read back. The text kind given at construction decides how
 * the text is checked and evaluated, and whether an inserted name gets an opening bracket.
 */
#include "designer/TksExpressionEditor.h"

#include "model/TksGlobals.h"
#include "model/data/TksValues.h"
#include "script/TksFunctionLibrary.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTextBlock>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

namespace {

constexpr int kInsertRole = Qt::UserRole; // the text a double click puts in
constexpr int kDescriptionRole = Qt::UserRole + 1;
constexpr int kCheckDelayMs = 300;

QString Described(const TksFunctionDescription &description)
{
    // "SUM(<expression>, <band>)/The sum of ..." shows as the syntax over the explanation.
    QString text = QString::fromStdString(description.Description);
    // Only the first slash splits, so later ones stay in the explanation. With no slash (-1), or
    // one at position 0, the description is returned whole.
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    if (slash > 0)
        text = text.left(slash) + QStringLiteral("\n\n") + text.mid(slash + 1);
    return text;
}

} // namespace

// The report is held by reference and must outlive the dialog, because Test evaluates against it.
// The data sets are the dialog's own. The widgets need no deleting here: each has a Qt parent that
// leads up to the dialog.
TksExpressionEditor::TksExpressionEditor(TksReportDocument &report,
                                         std::vector<TksDesignDataSet> dataSets, TksTextKind kind,
                                         QWidget *parent)
    : QDialog(parent)
    , FReport(report)
    , FDataSets(std::move(dataSets))
    , FKind(kind)
{
    setWindowTitle(kind == TksTextKind::Script ? tr("Script") : tr("Expression"));
    resize(760, 460);
    auto *splitter = new QSplitter(this);
    auto *left = new QWidget(splitter);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    FText = new QPlainTextEdit(left);
    FText->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setStyleHint(QFont::Monospace);
    FText->setFont(mono);
    FProblem = new QLabel(left);
    FProblem->setWordWrap(true);
    FProblem->setStyleSheet(QStringLiteral("color: #b00000"));
    FResult = new QLabel(left);
    FResult->setWordWrap(true);
    FResult->setTextInteractionFlags(Qt::TextSelectableByMouse);
    leftLayout->addWidget(FText, 1);
    leftLayout->addWidget(FProblem);
    leftLayout->addWidget(FResult);

    auto *right = new QWidget(splitter);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    FNames = new QTreeWidget(right);
    FNames->setHeaderHidden(true);
    FDescription = new QLabel(right);
    FDescription->setWordWrap(true);
    FDescription->setMinimumHeight(70);
    FDescription->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    rightLayout->addWidget(FNames, 1);
    rightLayout->addWidget(FDescription);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton *test = buttons->addButton(tr("&Test"), QDialogButtonBox::ActionRole);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addWidget(buttons);

    FCheckTimer = new QTimer(this);
    FCheckTimer->setSingleShot(true);
    FCheckTimer->setInterval(kCheckDelayMs);
    connect(FCheckTimer, &QTimer::timeout, this, &TksExpressionEditor::Check);
    // Starting a running timer restarts it, so a burst of typing gives one check, 300 ms after the
    // last change, instead of one for each key.
    connect(FText, &QPlainTextEdit::textChanged, FCheckTimer, qOverload<>(&QTimer::start));
    connect(test, &QPushButton::clicked, this, &TksExpressionEditor::Test);
    // Neither OK nor the shortcut below looks at FProblems: text with problems can be accepted
    // too, and a caller that minds asks Problems().
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // Enter is a line break in the text: Ctrl+Enter takes it.
    auto *take = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
    connect(take, &QShortcut::activated, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(FNames, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { InsertName(item); });
    // Group rows hold no description, so moving to one empties the label. The current item may
    // also be null, hence the test.
    connect(FNames, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        FDescription->setText(item ? item->data(0, kDescriptionRole).toString() : QString());
    });
    FillNames();
}

// Fills the tree once, from the constructor; it does not clear the tree, so a second call would
// add every group again. Only leaves get kInsertRole, and InsertName relies on that to ignore
// group rows.
void TksExpressionEditor::FillNames()
{
    // Functions by category, as the libraries describe them.
    auto *functions = new QTreeWidgetItem(FNames, {tr("Functions")});
    // Shared by all libraries and both of their lists, so functions of one category meet under one
    // node. The nodes appear in the order their categories are first met, not in the map's sorted
    // order.
    std::map<QString, QTreeWidgetItem *> categories;
    if (ksFunctionLibraries)
        for (int l = 0; l < ksFunctionLibraries->Count(); ++l) {
            const TksFunctionLibrary &library = ksFunctionLibraries->Library(l);
            for (const auto *list : {&library.List(), &library.Extra()})
                for (const TksFunctionEntry &entry : *list) {
                    const QString category =
                        entry.Description && !entry.Description->Category.empty()
                        ? QString::fromStdString(entry.Description->Category)
                        : tr("Other");
                    // A reference to the map's slot: a new category starts as null, and the node
                    // made below is stored through it for the next entry of that category.
                    QTreeWidgetItem *&parent = categories[category];
                    if (!parent)
                        parent = new QTreeWidgetItem(functions, {category});
                    auto *item = new QTreeWidgetItem(parent, {QString::fromStdString(entry.Name)});
                    // Only the opening parenthesis is added: SUM goes in as "SUM(" and the user
                    // types the arguments and the closing one.
                    item->setData(0, kInsertRole,
                                  QString::fromStdString(entry.Name) + QLatin1Char('('));
                    if (entry.Description)
                        item->setData(0, kDescriptionRole, Described(*entry.Description));
                }
        }
    auto *specials = new QTreeWidgetItem(FNames, {tr("Special names")});
    for (int i = 0; i < kSpecialValueCount; ++i) {
        const QString name = QString::fromUtf8(SpecialValueName(i));
        if (name.isEmpty())
            continue;
        auto *item = new QTreeWidgetItem(specials, {name});
        // The leading bracket also tells InsertName that this text is already complete.
        item->setData(0, kInsertRole, QLatin1Char('[') + name + QLatin1Char(']'));
    }
    auto *fields = new QTreeWidgetItem(FNames, {tr("Fields")});
    for (const TksDesignDataSet &dataSet : FDataSets) {
        auto *set = new QTreeWidgetItem(fields, {QString::fromStdString(dataSet.Name)});
        for (const TksDesignDataSet::Field &field : dataSet.Fields) {
            auto *item = new QTreeWidgetItem(set, {QString::fromStdString(field.Name)});
            // The row shows the bare field name, but what goes into the text is the reference
            // built from data set and field. The description is the field's type name.
            item->setData(0, kInsertRole,
                          QString::fromStdString(FieldReference(dataSet, field.Name)));
            item->setData(0, kDescriptionRole, QString::fromStdString(field.TypeName));
        }
    }
    fields->setExpanded(true);
}

void TksExpressionEditor::InsertName(QTreeWidgetItem *item)
{
    // A group row has no such data, which reads as an empty string, so double-clicking it inserts
    // nothing.
    const QString text = item->data(0, kInsertRole).toString();
    if (text.isEmpty())
        return;
    // In a memo's text an expression needs its brackets; a field or special name has them.
    const bool bare = !text.startsWith(QLatin1Char('['));
    // In bracketed text "SUM(" becomes "[SUM(", with the closing bracket left to the user; in the
    // other kinds it stays "SUM(". The insertion replaces any selected text.
    FText->insertPlainText(FKind == TksTextKind::BracketedText && bare ? QLatin1Char('[') + text
                                                                       : text);
    FText->setFocus();
}

void TksExpressionEditor::SetText(const QString &text)
{
    // Setting the text also fires textChanged and starts the timer; Check stops it again, so the
    // new text is not checked twice.
    FText->setPlainText(text);
    Check();
}

QString TksExpressionEditor::Text() const
{
    return FText->toPlainText();
}

void TksExpressionEditor::Check()
{
    // A pending timeout would only repeat this check on the same text.
    FCheckTimer->stop();
    FProblems = CheckText(FKind, Text().toStdString());
    if (FProblems.empty()) {
        FProblem->clear();
        MarkLine(0);
        return;
    }
    const TksTextProblem &first = FProblems.front();
    FProblem->setText(first.Message.rfind("Line ", 0) == 0
                          ? QString::fromStdString(first.Message)
                          : tr("Line %1/%2: %3")
                                .arg(first.Line)
                                .arg(first.Column)
                                .arg(QString::fromStdString(first.Message)));
    MarkLine(first.Line);
}

void TksExpressionEditor::MarkLine(int line)
{
    FMarkedLine = line;
    QList<QTextEdit::ExtraSelection> marks;
    const QTextBlock block = FText->document()->findBlockByNumber(line - 1);
    if (line > 0 && block.isValid()) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(block);
        mark.format.setBackground(QColor(0xFF, 0xDD, 0xDD));
        // The cursor selects no characters; this property makes the background cover the whole
        // line anyway.
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        marks << mark;
    }
    FText->setExtraSelections(marks);
}

// The text is evaluated even when Check found problems. An error derived from std::exception takes
// the place of the value, both in the label and in the returned string.
QString TksExpressionEditor::Test()
{
    Check();
    QString shown;
    try {
        shown =
            tr("Value at the first record: %1")
                .arg(QString::fromStdString(EvaluateText(FReport, FKind, Text().toStdString())));
    } catch (const std::exception &error) {
        shown = QString::fromUtf8(error.what());
    }
    FResult->setText(shown);
    return shown;
}
