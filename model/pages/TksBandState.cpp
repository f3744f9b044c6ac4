/*
 * Sets a band's page and kind, and names its band view when it has one.
 */
#include "model/pages/TksBandState.h"

#include "model/views/TksBandView.h"

TksBandState::TksBandState(TksBandType kind, TksPage *parent)
    : TksObject(nullptr)
    , Parent(parent)
    , BandKind(kind)
{
}

std::string TksBandState::ViewName() const
{
    return BandView ? BandView->Name() : std::string();
}
