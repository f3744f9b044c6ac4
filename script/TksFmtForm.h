#pragma once

#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

class QComboBox;
class TksView;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

// The format editor: picks a display format's category and sub-format, the decimal digits and
// fraction symbol of number formats, or a custom format string. Set DialogFormat and
// DialogFormatStr, show it modally, and read both back after OK.
class TksFmtForm : public QDialog
{
    Q_OBJECT

public:
    explicit TksFmtForm(QWidget *parent = nullptr);

    // The code the controls describe: category * 2^24 + sub-format * 2^16 + decimal digits * 256
    // + the fraction symbol (the platform's decimal separator when none is typed).
    std::int32_t DialogFormat() const;

    void SetDialogFormat(std::int32_t format) { FDialogFormat = format; }

    // The custom format string: Edit1's text while its panel shows, else the stored string.
    std::string DialogFormatStr() const;
    void SetDialogFormatStr(const std::string &formatStr);

    // Fills the lists from DialogFormat and shows the panels that apply; runs when the dialog is
    // shown, and may be called directly (tests do).
    void ksFmtFormShow();
    // A category was chosen: refills the sub-formats; fromUser also updates the panels and clears
    // the custom string.
    void ComboBox1Change(bool fromUser);
    void ComboBox2Select();

    // The "Variable format ..." command: shows the first view's format and, after OK, gives every
    // view the chosen one. False when cancelled or without views.
    static bool EditViewFormats(const std::vector<TksView *> &views, QWidget *parent = nullptr);
    // Its two halves, apart from the modal run: take the format of a view, give it to views.
    void LoadFrom(const TksView &view);
    void ApplyTo(const std::vector<TksView *> &views) const;

    // The published components, by their form names.
    QGroupBox *GroupBox2 = nullptr;
    QComboBox *ComboBox1 = nullptr; // category
    QComboBox *ComboBox2 = nullptr; // sub-format
    QWidget *Panel1 = nullptr; // decimal digits and fraction symbol
    QLabel *Label5 = nullptr;
    QLineEdit *Edit3 = nullptr;
    QLabel *Label6 = nullptr;
    QLineEdit *SplEdit = nullptr;
    QWidget *Panel2 = nullptr; // custom format string
    QLabel *Label1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QDialogButtonBox *ButtonPanel1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void ShowPanel1();
    void ShowPanel2();
    void SplEditEnter();

    int FLastCategory = -1;
    std::int32_t FDialogFormat = 0;
    std::string FDialogFormatStr;
};
