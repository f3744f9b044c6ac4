#pragma once

#include "model/data/TksDataset.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

// A report dataset driven by the application's events alone (OnFirst, OnNext, OnCheckEOF).
// Without OnCheckEOF and with a range end other than reCount it never ends.
class TksUserDataset : public TksDataset
{
public:
    explicit TksUserDataset(vexlin::Component *owner = nullptr)
        : TksDataset(owner)
    {
    }

    // Published: RangeBegin, RangeEnd, RangeEndCount (the events are set in code).
    static const vexlin::PublishedClass &StaticPublishedClass();
    const vexlin::PublishedClass &publishedClass() const override;
};

// A band's dataset text that starts with a digit 1 to 9 is a record count; any other text
// (including one starting with 0) is a component name.
bool IsCountedDatasetText(std::string_view text);

// The private dataset of a counted band: exactly `count` records with no data behind them.
std::unique_ptr<TksUserDataset> CreateCountedDataset(int count);

// What a band's dataset text gives: a counted dataset the band owns, or a report dataset found
// by name. `findComponent` looks a name up the way the report's owner does.
struct TksBandDatasetBinding
{
    std::unique_ptr<TksDataset> Owned; // set for a counted text; DataSet then points to it
    TksDataset *DataSet = nullptr; // nullptr for an empty or unknown name
};

// Raises the platform's integer-conversion error for a counted text that is not a decimal
// integer ("3a") and "Invalid class typecast" for a component that is not a report dataset.
TksBandDatasetBinding
BindBandDatasetText(const std::string &text,
                    const std::function<vexlin::Component *(const std::string &)> &findComponent);
