#pragma once

#include "model/views/TksView.h"

// A view whose height can grow with its content (the memo): the band engine stretches and
// splits bands by these measures.
class TksStretcheable : public TksView
{
public:
    using TksView::TksView;

    const vexlin::PublishedClass &publishedClass() const override;
    static const vexlin::PublishedClass &StaticPublishedClass();

    virtual int MeasureHeight() = 0; // height the content needs, pixels
    virtual int MinimalHeight() = 0; // one text line: the unit a split is rounded to
    virtual int RemainingHeight() = 0; // height of the content not yet printed
};
