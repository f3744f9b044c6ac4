#pragma once

#include "model/pages/TksPage.h"

// A printable page: paper size, margins, orientation and columns.
class TksPageReport : public TksPage
{
public:
    TksPageReport();

    const vexlin::PublishedClass &publishedClass() const override;
    static const vexlin::PublishedClass &StaticPublishedClass();

    // The default paper of the printer wrapper (A4 without printers), portrait.
    void CreateDefault() override;
    // Create, then ApplyPaper; PrintToPrevPage off, UseMargins on.
    void CreateWithPaper(int paperCode, int width, int height, TPrinterOrientation orientation);

    // Forms the page through ksPageEngine (nothing without one): for OnManualBuild handlers.
    void LayOutPage() override;

    // Effective margins in design pixels, used by the page engine.
    int LeftMargin() const;
    int TopMargin() const;
    int RightEdge() const;
    int BottomEdge() const; // without the page-footer adjustment of print mode
};
