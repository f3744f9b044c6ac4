/*
 * Shows a modal form for one page of the template and writes the form's values back through the
 * editor. EditPageSetup looks at the page's actual type and picks one of two forms, for a report
 * page or a dialog page. Each form is filled from the page, run through the UI services and, once
 * accepted, applied inside a single TksDesignEditor::Change. The report form works in millimetres,
 * so sizes and margins are converted on the way in and again on the way out.
 */
#include "designer/TksPageSetup.h"

#include "designer/TksDesignEditor.h"
#include "device/TksPaperUnits.h"
#include "device/TksPrinter.h"
#include "model/TksGlobals.h"
#include "model/dialog/TksPageDialog.h"
#include "model/pages/TksPage.h"
#include "model/pages/TksPageReport.h"
#include "platform/UiServices.h"
#include "resources/vx_const_designer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>

namespace {

using namespace TksPaperUnits;

constexpr double kMmPerInch = 25.4;

// X and Y have conversions of their own because the report's pixels per inch are separate
// constants for each direction. Left, right and column gap use X; top and bottom use Y.
double PixelsToMmX(int pixels)
{
    return pixels * kMmPerInch / kReportPixelsPerInchX;
}

double PixelsToMmY(int pixels)
{
    return pixels * kMmPerInch / kReportPixelsPerInchY;
}

// Rounds to a whole pixel, since margins and gaps are stored as integers. The box holds one
// decimal, so what comes back is the pixel nearest to the displayed tenth of a millimetre.
int MmToPixelsX(double mm)
{
    return TksPaperUnits::Round(mm * kReportPixelsPerInchX / kMmPerInch);
}

int MmToPixelsY(double mm)
{
    return TksPaperUnits::Round(mm * kReportPixelsPerInchY / kMmPerInch);
}

// The paper size unit of the page's Width and Height: tenths of a millimetre with the virtual
// printer, points with a real one.
double PaperUnitsPerMm()
{
    // Without a printer object the virtual printer's unit applies: a width of 2100 is then 2100 /
    // 10 = 210 mm.
    return ksPrinter && !ksPrinter->IsVirtual() ? kPointsPerInch / kMmPerInch : 10.0;
}

// Makes a box in millimetres with one decimal. The range is set before the value because setValue
// clamps to it, and Qt's default maximum of 99.99 would cut a 210 mm paper width.
QDoubleSpinBox *MmBox(QWidget *parent, double value, double maximum = 2000)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setRange(0, maximum);
    box->setDecimals(1);
    box->setSuffix(QStringLiteral(" mm"));
    box->setValue(value);
    return box;
}

// Builds the form, runs it and, on OK, writes every field in one change. The page isn't touched
// before that, so Cancel has nothing to restore.
bool EditReportPage(TksDesignEditor &editor, TksPageReport &page, QWidget *parent)
{
    // Lives on the stack and owns the widgets below as children, so they stay readable after the
    // dialog closes and are deleted on each return path.
    QDialog dialog(parent);
    dialog.setWindowTitle(QString::fromUtf8(vx_const::sdsPageSetup));
    auto *form = new QFormLayout(&dialog);
    auto *paper = new QComboBox(&dialog);
    paper->setObjectName("paper");
    const std::vector<std::string> names =
        ksPrinter ? ksPrinter->PaperList() : std::vector<std::string> {};
    const std::vector<int32_t> codes =
        ksPrinter ? ksPrinter->PaperCodes() : std::vector<int32_t> {};
    // Names and codes come from two separate calls and are paired by index; stopping at the
    // shorter list keeps either index in range.
    for (std::size_t i = 0; i < names.size() && i < codes.size(); ++i)
        paper->addItem(QString::fromStdString(names[i]), codes[i]);
    // Keeps a custom entry in the list even when the printer reports none or there is no printer,
    // so the size boxes can be reached.
    if (paper->findData(ksPaperCustom) < 0)
        paper->addItem(QObject::tr("Custom size"), ksPaperCustom);
    // findData gives -1 for a size that isn't listed; raising it to 0 selects the first entry, so
    // the box has a current code to read later.
    paper->setCurrentIndex(std::max(0, paper->findData(page.PgSize)));
    // Read once and used in both directions, so a size returns by the factor it was shown with:
    // 2970 / 10 shows 297.0 mm, and 297.0 * 10 gives 2970 again.
    const double unitsPerMm = PaperUnitsPerMm();
    QDoubleSpinBox *width = MmBox(&dialog, page.Width() / unitsPerMm, 5000);
    QDoubleSpinBox *height = MmBox(&dialog, page.Height() / unitsPerMm, 5000);
    // Captures the widget pointers by value, because the connection keeps its copy of the lambda
    // after this statement has ended.
    const auto customOnly = [=] {
        const bool custom = paper->currentData().toInt() == ksPaperCustom;
        width->setEnabled(custom);
        height->setEnabled(custom);
    };
    QObject::connect(paper, &QComboBox::currentIndexChanged, &dialog, customOnly);
    // The current paper was chosen before the connection existed, so the first state of the size
    // boxes has to be set by hand.
    customOnly();
    auto *orientation = new QComboBox(&dialog);
    orientation->setObjectName("orientation");
    orientation->addItems({QObject::tr("Portrait"), QObject::tr("Landscape")});
    orientation->setCurrentIndex(IsLandscape(page.Orientation) ? 1 : 0);
    auto *useMargins = new QCheckBox(QObject::tr("Print within the margins"), &dialog);
    useMargins->setChecked(page.UseMargins);
    QDoubleSpinBox *left = MmBox(&dialog, PixelsToMmX(page.Margins.Left));
    left->setObjectName("leftMargin");
    QDoubleSpinBox *top = MmBox(&dialog, PixelsToMmY(page.Margins.Top));
    QDoubleSpinBox *right = MmBox(&dialog, PixelsToMmX(page.Margins.Right));
    QDoubleSpinBox *bottom = MmBox(&dialog, PixelsToMmY(page.Margins.Bottom));
    auto *columns = new QSpinBox(&dialog);
    columns->setObjectName("columns");
    columns->setRange(1, 20);
    // A page with a column count of 0 is shown as one column, and OK stores that 1.
    columns->setValue(std::max(1, page.ColCount));
    QDoubleSpinBox *gap = MmBox(&dialog, PixelsToMmX(page.ColGap));
    auto *order = new QComboBox(&dialog);
    order->addItems({QObject::tr("Down, then across"), QObject::tr("Across, then down")});
    // Index 1 stands for loRows here and in the change below; the order of the two texts and both
    // tests must stay in step.
    order->setCurrentIndex(page.LayoutOrder == loRows ? 1 : 0);
    form->addRow(QObject::tr("Paper"), paper);
    form->addRow(QObject::tr("Width"), width);
    form->addRow(QObject::tr("Height"), height);
    form->addRow(QObject::tr("Orientation"), orientation);
    form->addRow(QString(), useMargins);
    form->addRow(QObject::tr("Left margin (0: the printer's)"), left);
    form->addRow(QObject::tr("Top margin"), top);
    form->addRow(QObject::tr("Right margin"), right);
    form->addRow(QObject::tr("Bottom margin"), bottom);
    form->addRow(QObject::tr("Columns"), columns);
    form->addRow(QObject::tr("Column gap"), gap);
    form->addRow(QObject::tr("Column order"), order);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (vexlin::uiServices().execDialog(dialog) != QDialog::Accepted)
        return false;
    // The lambda reads the widgets and locals by reference, so it has to run before this function
    // returns. Everything inside it belongs to one undo step.
    editor.Change({&page}, QString::fromUtf8(vx_const::sdsPageSetup), [&] {
        const int code = paper->currentData().toInt();
        // A paper of the list brings its own size; only a custom one takes the boxes'.
        const int w = code == ksPaperCustom ? TksPaperUnits::Round(width->value() * unitsPerMm) : 0;
        const int h =
            code == ksPaperCustom ? TksPaperUnits::Round(height->value() * unitsPerMm) : 0;
        page.ApplyPaper(code, w, h, orientation->currentIndex() == 1 ? poLandscape : poPortrait);
        page.UseMargins = useMargins->isChecked();
        page.Margins.Left = MmToPixelsX(left->value());
        page.Margins.Top = MmToPixelsY(top->value());
        page.Margins.Right = MmToPixelsX(right->value());
        page.Margins.Bottom = MmToPixelsY(bottom->value());
        page.ColCount = columns->value();
        page.ColGap = MmToPixelsX(gap->value());
        page.LayoutOrder = order->currentIndex() == 1 ? loRows : loColumns;
    });
    return true;
}

// The same pattern as the report form, but the size is kept in pixels on both sides and needs no
// conversion.
bool EditDialogPage(TksDesignEditor &editor, TksPageDialog &page, QWidget *parent)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QString::fromUtf8(vx_const::sdsPageSetup));
    auto *form = new QFormLayout(&dialog);
    auto *caption = new QLineEdit(QString::fromStdString(page.Caption()), &dialog);
    caption->setObjectName("caption");
    auto *width = new QSpinBox(&dialog);
    // A spin box clamps what it is given: a page 80 pixels wide opens as 100, and OK then writes
    // 100.
    width->setRange(100, 4000);
    width->setValue(page.Width());
    auto *height = new QSpinBox(&dialog);
    height->setRange(60, 4000);
    height->setValue(page.Height());
    form->addRow(QObject::tr("Caption"), caption);
    form->addRow(QObject::tr("Width (pixels)"), width);
    form->addRow(QObject::tr("Height (pixels)"), height);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (vexlin::uiServices().execDialog(dialog) != QDialog::Accepted)
        return false;
    editor.Change({&page}, QString::fromUtf8(vx_const::sdsPageSetup), [&] {
        page.SetCaption(caption->text().toStdString());
        page.SetWidth(width->value());
        page.SetHeight(height->value());
    });
    return true;
}

} // namespace

// The index goes straight to the document, so it must name an existing page. A page that is
// neither kind gets no dialog and also returns false, just as a cancelled one does.
bool EditPageSetup(TksDesignEditor &editor, int page, QWidget *parent)
{
    TksPage &target = editor.Document().Page(page);
    if (auto *report = dynamic_cast<TksPageReport *>(&target))
        return EditReportPage(editor, *report, parent);
    if (auto *dialog = dynamic_cast<TksPageDialog *>(&target))
        return EditDialogPage(editor, *dialog, parent);
    return false;
}
