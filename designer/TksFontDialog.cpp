/*
 * Edits a font's family, point size and style through a small form. The constructor keeps a copy
 * of the given font and fills the controls from it; Font() starts from that copy and lays the
 * controls' values over it, so what has no control passes through.
 */
#include "designer/TksFontDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSpinBox>

namespace {

constexpr int kLargestSizePt = 400;

} // namespace

TksFontDialog::TksFontDialog(const TksFont &font, QWidget *parent)
    : QDialog(parent)
    , FFont(font)
{
    setWindowTitle(tr("Font"));
    auto *form = new QFormLayout(this);
    FFamily = new QFontComboBox(this);
    FFamily->setEditable(true);
    // Set as plain text, so a family that is not installed here still shows and comes back under
    // its own name.
    FFamily->setEditText(QString::fromStdString(font.Name));
    FSize = new QSpinBox(this);
    FSize->setRange(1, kLargestSizePt);
    FSize->setValue(std::max(1, font.Size));
    FSize->setSuffix(tr(" pt"));
    auto *styles = new QHBoxLayout;
    FBold = new QCheckBox(tr("&Bold"), this);
    FItalic = new QCheckBox(tr("&Italic"), this);
    FUnderline = new QCheckBox(tr("&Underline"), this);
    FStrikeOut = new QCheckBox(tr("&Strike-out"), this);
    FBold->setChecked(font.Style & fsBold);
    FItalic->setChecked(font.Style & fsItalic);
    FUnderline->setChecked(font.Style & fsUnderline);
    FStrikeOut->setChecked(font.Style & fsStrikeOut);
    for (QCheckBox *box : {FBold, FItalic, FUnderline, FStrikeOut})
        styles->addWidget(box);
    form->addRow(tr("&Family"), FFamily);
    form->addRow(tr("Si&ze"), FSize);
    form->addRow(tr("Style"), styles);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

TksFont TksFontDialog::Font() const
{
    TksFont font = FFont;
    const QString family = FFamily->currentText().trimmed();
    // A blank family box keeps the stored name.
    if (!family.isEmpty())
        font.Name = family.toStdString();
    // Height is reset only together with a new size: going from 10 to 12 gives Size 12 and Height
    // 0, while an untouched 10 keeps the stored Height.
    if (FSize->value() != FFont.Size) {
        font.Size = FSize->value();
        font.Height = 0;
    }
    font.Style =
        std::uint8_t((FBold->isChecked() ? fsBold : 0) | (FItalic->isChecked() ? fsItalic : 0)
                     | (FUnderline->isChecked() ? fsUnderline : 0)
                     | (FStrikeOut->isChecked() ? fsStrikeOut : 0));
    return font;
}
