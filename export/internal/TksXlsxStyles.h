#pragma once

#include <cstdint>
#include <string>
#include <vector>

// How a cell of the workbook looks: its number format, whether its text wraps, its font's
// style. A workbook keeps each combination once, in its style sheet; cells name it by index.
struct TksXlsxCellLook
{
    // The number's decimal places, or kNoNumber for a text cell (the general format).
    int Decimals = kNoNumber;
    bool Grouped = false; // digits in groups of three
    bool Wrapped = false; // the text breaks at its line feeds
    std::uint8_t FontStyle = 0; // the memo's style word: ksStyleWordBold, ...Italic, ...Underline

    static constexpr int kNoNumber = -1;
    // Beyond this many places a cell shows what the value holds anyway.
    static constexpr int kMaxDecimals = 15;
};

// The style sheet of a workbook: the looks its cells use, numbered in the order they are first
// asked for; index 0 is the plain look every cell without a style attribute has.
class TksXlsxStyles
{
public:
    TksXlsxStyles();

    // The index of the look (decimals beyond kMaxDecimals are kMaxDecimals), added on first use.
    int StyleIndex(const TksXlsxCellLook &look);

    // The part xl/styles.xml for the looks asked for so far.
    std::string Xml() const;

private:
    static constexpr int kFontStyles = 8;
    static int Key(const TksXlsxCellLook &look);

    std::vector<TksXlsxCellLook> FLooks; // by style index
    std::vector<int> FIndexOfKey; // -1 for a look not used yet
};
