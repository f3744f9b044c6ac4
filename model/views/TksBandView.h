#pragma once

#include "model/pages/TksBandType.h"
#include "model/views/TksView.h"

#include <cstdint>
#include <string>

// The band option bits live with the band kinds (TksBandType.h); a band's "Stretched" is the
// flag every view has.
static_assert(ksBandStretched == ksFlagStretched, "a band's Stretched is its view's flag");

// Whether the designer offers the option bit for the kind.
bool BandOptionOffered(TksBandType type, std::uint16_t optionBit);

// The template of a band: its kind, data source, group condition, child band and options; the
// page engine builds a run-time band from it. Drawn only at design time.
class TksBandView : public TksView
{
public:
    explicit TksBandView(TksPage *owner);

    const vexlin::PublishedClass &publishedClass() const override;
    static const vexlin::PublishedClass &StaticPublishedClass();

    void Assign(const TksObject &source) override;
    void SetHeight(double value) override; // also the run-time band's height
    void SetVisible(bool value) override; // also the run-time band's visibility
    void Draw(TksCanvas &canvas) override;
    // The view's entries when the kind offers "Stretched", then each option the kind offers.
    void FillDesignMenu(TksDesignMenu &menu) override;
    QRegion GetClipRegion(bool expanded) override;
    bool ContainsPoint(int x, int y) override;
    std::span<const TksFlagName> FlagNames() const override;
    void LoadFromStream(vexlin::MemoryStream &stream) override;
    void SaveToStream(vexlin::MemoryStream &stream) override;

    // Files of version 28 and 29 kept "print child if not visible" in bit 128.
    void UpgradeLegacyFlags(int version);

    std::string DataSet; // a report dataset name, a record count, or band=dataset pairs
    TksBandType BandType = btReportTitle;
    std::string GroupCondition;
    std::string Child; // compared exactly, case included
    // An expression whose value becomes an entry of the document's outline where the band
    // prints (nested by the band's group level); empty adds none.
    std::string Outline;

private:
    TRect BandRect() const; // (left, top, left + width + 1, top + height + 1)
    TRect TitleRect(int titleWidth) const;
};
