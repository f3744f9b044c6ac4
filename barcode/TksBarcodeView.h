#pragma once

#include "barcode/TksBarcodeSymbol.h"
#include "model/views/TksView.h"

#include <QRectF>

#include <optional>
#include <string>
#include <variant>

struct TksBarcodePlacement;

// A barcode or 2-D code of the value its text gives: the text's bracketed expressions are
// evaluated for every record, and the symbol is drawn as filled rectangles, so it stays sharp on
// every device. A value the symbology refuses stops the report with an error naming the view,
// the value and the record; in a template (and on a page that somehow holds one) the view shows
// why instead of a symbol. An empty value prints an empty box. An add-in (type code 10).
class TksBarcodeView : public TksView
{
public:
    explicit TksBarcodeView(TksPage *owner);

    const vexlin::PublishedClass &publishedClass() const override;
    static const vexlin::PublishedClass &StaticPublishedClass();

    void Assign(const TksObject &source) override;
    void Draw(TksCanvas &canvas) override;
    // Evaluates the value into Memo1 and checks it against the symbology before writing.
    void PrintToStream(vexlin::MemoryStream &stream) override;
    void LoadFromStream(vexlin::MemoryStream &stream) override;
    void SaveToStream(vexlin::MemoryStream &stream) override;
    void LoadSettings(const TksControlSettings &settings) override;
    void SaveSettings(TksControlSettings &settings) const override;

    bool DrawsShapesOnly() const override { return true; }

    // The value the view shows: its text (on a prepared page the printed value); in design mode
    // a text that still holds an expression shows a sample value of the symbology instead.
    std::string ShownValue() const;
    // What the symbology makes of value, laid out for box (device pixels) as Draw lays it out.
    std::variant<TksBarcodeSymbol, std::string> EncodeFor(const std::string &value,
                                                          const QRectF &box) const;

    TksBarcodeSymbology Symbology = bcCode128;
    bool ShowText = true;
    bool QuietZones = true;
    int Rotation = 0; // degrees counter-clockwise, drawn to the quarter turn
    double ModuleSize = 0; // report pixels per module; 0 fits the symbol to the view
    vexlin::TColor BarColor = vexlin::clBlack;

private:
    TksBarcodeOptions Options() const;
    QRectF SymbolBox() const;
    void DrawSymbol(const TksBarcodeSymbol &symbol, const TksBarcodePlacement &placement);
    void DrawRefusal(const std::string &reason);
};
