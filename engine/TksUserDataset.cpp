/*
 * Turns the dataset text of a band into a dataset: a number gives a counted dataset that the
 * binding owns, and other text is looked up as a component name and only referred to.
 */
#include "engine/TksUserDataset.h"

#include "platform/Exception.h"
#include "platform/MessageText.h"
#include "platform/Variant.h"
#include "resources/vx_const_platform.h"
#include "resources/vx_const_script.h"

#include <limits>

bool IsCountedDatasetText(std::string_view text)
{
    // Only a first digit from 1 to 9 marks a count, so "0", "05" and "-3" are looked up as names.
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
        // The count must fit an int: "2147483648" converts to 64 bits but raises here. No lower
        // check is needed, as the text starts with a digit.
        if (count > std::numeric_limits<int>::max())
            throw vexlin::VariantConversionError(
                vexlin::formatMessage(vx_const::sinvalidinteger, {text}));
        binding.Owned = CreateCountedDataset(static_cast<int>(count));
        binding.DataSet = binding.Owned.get();
        return binding;
    }
    vexlin::Component *component = findComponent ? findComponent(text) : nullptr;
    // An unknown name leaves the binding empty, while a component that is not a dataset raises.
    if (!component)
        return binding;
    binding.DataSet = dynamic_cast<TksDataset *>(component);
    if (!binding.DataSet)
        throw vexlin::Exception(vx_const::SInvalidTypeCast);
    return binding;
}
