#pragma once

#include "platform/TksFont.h"

#include <QDialog>

class QCheckBox;
class QFontComboBox;
class QSpinBox;

// The designer's font dialog for memos: the family as the template names it (kept as written,
// "Arial" whatever the machine substitutes), the size in points and the style bits. The system's
// font dialog would put in the family the machine resolved the name to.
class TksFontDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TksFontDialog(const TksFont &font, QWidget *parent = nullptr);

    // The font with the dialog's choices; the colour, the pixel height and the character set
    // are the given font's.
    TksFont Font() const;

    QFontComboBox *Family() const { return FFamily; }

    QSpinBox *Size() const { return FSize; }

    QCheckBox *Bold() const { return FBold; }

private:
    TksFont FFont;
    QFontComboBox *FFamily = nullptr;
    QSpinBox *FSize = nullptr;
    QCheckBox *FBold = nullptr;
    QCheckBox *FItalic = nullptr;
    QCheckBox *FUnderline = nullptr;
    QCheckBox *FStrikeOut = nullptr;
};
