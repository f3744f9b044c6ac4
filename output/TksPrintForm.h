#pragma once

#include <QDialog>

#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TksPrinter;

// The print dialog: which printer (with its properties), how many copies, collated or not, and
// which pages: all, the current one, or a list such as "1,3,5-12". Choosing a printer selects it
// in the printer wrapper at once; closing the dialog without OK selects the printer of before
// again. The caller reads the choices after OK.
class TksPrintForm : public QDialog
{
    Q_OBJECT

public:
    enum class TPageRange : unsigned char { All, CurrentPage, Numbers };

    // printer must outlive the dialog.
    explicit TksPrintForm(TksPrinter &printer, QWidget *parent = nullptr);
    ~TksPrintForm() override;

    // Handlers.
    void FormCreate();
    void CB1Click();
    void PropButtonClick();
    void E2Click();
    void RB3Click();

    // The choices.
    int Copies() const;
    bool Collate() const;
    TPageRange PageRange() const;
    // The page list for the print job: empty for all pages, the current page's number, or the
    // text of the numbers box.
    std::string PageListText(int currentPage) const;

    // The platform printer index when the dialog was made.
    int FOldIndex = 0;

    // The window's controls, children of the window.
    QGroupBox *GroupBox1 = nullptr;
    QComboBox *CB1 = nullptr;
    QPushButton *PropButton = nullptr;
    QLabel *Label1 = nullptr;
    QSpinBox *E1 = nullptr;
    QCheckBox *cbCollate = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    QRadioButton *RB1 = nullptr;
    QRadioButton *RB2 = nullptr;
    QRadioButton *RB3 = nullptr;
    QLineEdit *E2 = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *OkButton = nullptr;
    QPushButton *CancelButton = nullptr;
    QLabel *Image1 = nullptr; // hidden; holds the printer icon drawn in CB1's entries

    // Closing without OK, however it happens, puts the printer of before back. Deactivating the
    // window does not: the printer's own properties dialog deactivates it, and must see the
    // printer just chosen.
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildControls();
    void SelectComboPrinter(int index);

    TksPrinter &FPrinter; // not owned
    int FOldSelection = 0; // the wrapper's selection when the dialog was made
};
