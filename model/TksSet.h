#pragma once

#include <cstdint>
#include <initializer_list>

// A set of enumeration values stored as bits, the value's ordinal giving the bit number, so the
// 32-bit word matches what report files store for published set properties.
template <typename Enum> class TksSet
{
public:
    constexpr TksSet() = default;

    constexpr TksSet(std::initializer_list<Enum> values)
    {
        for (Enum value : values)
            Include(value);
    }

    static constexpr TksSet FromBits(std::uint32_t bits)
    {
        TksSet set;
        set.FBits = bits;
        return set;
    }

    constexpr std::uint32_t Bits() const { return FBits; }

    constexpr bool Contains(Enum value) const { return (FBits & Bit(value)) != 0; }

    constexpr bool IsEmpty() const { return FBits == 0; }

    constexpr void Include(Enum value) { FBits |= Bit(value); }

    constexpr void Exclude(Enum value) { FBits &= ~Bit(value); }

    constexpr bool operator==(const TksSet &other) const = default;

private:
    static constexpr std::uint32_t Bit(Enum value)
    {
        return std::uint32_t(1) << static_cast<unsigned>(value);
    }

    std::uint32_t FBits = 0;
};
