#pragma once

#include <ostream>

namespace vexlin::test {

template <class Case>
concept NamedCase = requires(const Case &row, std::ostream &os)
{
    os << row.name;
};

// Prints a table row of a value-parameterised suite by its name, so that the test's full name
// reads "GetParam() = OnePixelOver" instead of the bytes of the row's struct (pointers that
// change on every run). A test file brings it next to its rows with `using vexlin::test::PrintTo;`,
// where argument-dependent lookup finds it; being constrained, it wins over GoogleTest's own.
template <NamedCase Case> void PrintTo(const Case &row, std::ostream *os)
{
    *os << row.name;
}

} // namespace vexlin::test
