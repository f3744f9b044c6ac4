/*
 * Turns a band's dataset text into the dataset the band walks, and publishes the range settings.
 * BindBandDatasetText first asks IsCountedDatasetText: a count leads to CreateCountedDataset,
 * whose result the binding owns, and other text goes to the caller's lookup, whose result stays
 * with its owner.
 */
#include "model/data/TksUserDataset.h"

#include "platform/Exception.h"
#include "platform/MessageText.h"
#include "platform/Variant.h"
#include "resources/vx_const_platform.h"
#include "resources/vx_const_script.h"

#include <limits>

bool IsCountedDatasetText(std::string_view text)
{
    // The empty test comes first because front() on an empty view is undefined. "12" and "3a"
    // count as numbers here, while "0" and "-1" are names.
    return !text.empty() && text.front() >= '1' && text.front() <= '9';
}

std::unique_ptr<TksUserDataset> CreateCountedDataset(int count)
{
    auto dataset = std::make_unique<TksUserDataset>();
    dataset->SetRangeEnd(reCount);
    dataset->SetRangeEndCount(count);
    return dataset;
}

TksBandDatasetBinding
BindBandDatasetText(const std::string &text,
                    const std::function<vexlin::Component *(const std::string &)> &findComponent)
{
    TksBandDatasetBinding binding;
    if (text.empty())
        return binding;
    if (IsCountedDatasetText(text)) {
        // The platform's integer conversion: "3a" and counts beyond 32 bits raise.
        const std::int64_t count = vexlin::TextToInt64(text);
        // The range end is an int, so a larger count must raise before the cast below; 4294967297
        // would otherwise turn into 1.
        if (count > std::numeric_limits<int>::max())
            throw vexlin::VariantConversionError(
                vexlin::formatMessage(vx_const::sinvalidinteger, {text}));
        binding.Owned = CreateCountedDataset(static_cast<int>(count));
        // The plain pointer stays valid when the binding is moved, since only ownership moves and
        // the dataset keeps its address.
        binding.DataSet = binding.Owned.get();
        return binding;
    }
    vexlin::Component *component = findComponent ? findComponent(text) : nullptr;
    // An unknown name is no error and leaves DataSet null; only a component that is found but has
    // the wrong type raises.
    if (!component)
        return binding;
    binding.DataSet = dynamic_cast<TksDataset *>(component);
    if (!binding.DataSet)
        throw vexlin::Exception(vx_const::SInvalidTypeCast);
    return binding;
}

namespace {

// An ordinal outside an enumeration would make every later switch over it lie.
std::int64_t checkedOrdinal(const vexlin::EnumInfo &info, std::int64_t value)
{
    // The names are indexed by ordinal, so their number is the limit: RangeBegin accepts 0 and 1,
    // RangeEnd 0 to 2.
    if (value < 0 || value >= static_cast<std::int64_t>(info.names.size()))
        throw vexlin::PropertyError("Invalid " + info.typeName
                                    + " value: " + std::to_string(value));
    return value;
}

} // namespace

const vexlin::PublishedClass &TksUserDataset::StaticPublishedClass()
{
    static const vexlin::PublishedClass info(
        "TksUserDataset", &TksDataset::StaticPublishedClass(),
        vexlin::PropertyTable<TksUserDataset>()
            .enumeration(
                "RangeBegin", RangeBeginInfo(),
                [](const TksUserDataset &d) { return d.RangeBegin(); },
                [](TksUserDataset &d, std::int64_t v) {
                    d.SetRangeBegin(static_cast<TRangeBegin>(checkedOrdinal(RangeBeginInfo(), v)));
                })
            .enumeration(
                "RangeEnd", RangeEndInfo(), [](const TksUserDataset &d) { return d.RangeEnd(); },
                [](TksUserDataset &d, std::int64_t v) {
                    d.SetRangeEnd(static_cast<TRangeEnd>(checkedOrdinal(RangeEndInfo(), v)));
                })
            .integer(
                "RangeEndCount", [](const TksUserDataset &d) { return d.RangeEndCount(); },
                [](TksUserDataset &d, std::int64_t v) { d.SetRangeEndCount(static_cast<int>(v)); })
            .take());
    return info;
}

const vexlin::PublishedClass &TksUserDataset::publishedClass() const
{
    return StaticPublishedClass();
}
