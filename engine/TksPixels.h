#pragma once

#include <cstdint>
#include <limits>

// Layout arithmetic on report pixels. A template may hold any 32-bit geometry (a band's top or
// height, a view's, a page's margins), so every sum and difference the engine forms saturates
// at the 32-bit limits instead of overflowing: a band near the limits then simply does not fit,
// as any band too tall for its page.
namespace TksPixels {

inline constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();

constexpr int Saturate(std::int64_t value)
{
    return int(value < kMin ? kMin : value > kMax ? kMax : value);
}

constexpr int Add(int a, int b)
{
    return Saturate(std::int64_t(a) + b);
}

constexpr int Add(int a, int b, int c)
{
    return Saturate(std::int64_t(a) + b + c);
}

constexpr int Sub(int a, int b)
{
    return Saturate(std::int64_t(a) - b);
}

// The far edge of a span: top + height, left + width.
constexpr int End(int start, int length)
{
    return Add(start, length);
}

} // namespace TksPixels
