#pragma once

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// The find dialog: the text to look for, whether case matters (and whole words), and where the
// search starts (0: the first page, 1: the current page).
class TksPreviewSearchForm : public QDialog
{
    Q_OBJECT

public:
    explicit TksPreviewSearchForm(QWidget *parent = nullptr);

    void SetRequest(const QString &text, bool caseSensitive, bool wholeWords, int origin);

    QString Edit1Text() const;
    bool CaseSensitive() const;
    bool WholeWords() const;
    int Origin() const;

    QLabel *Label1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QCheckBox *CaseSensitiveItem = nullptr;
    QCheckBox *WholeWordsItem = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    QRadioButton *FirstPageItem = nullptr;
    QRadioButton *CurrentPageItem = nullptr;
    QDialogButtonBox *ButtonPanel1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};
