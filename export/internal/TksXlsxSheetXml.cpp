/*
 * Writes a worksheet as text appended to strings, without building a tree. Head and Tail are
 * static and frame the part, while the cell methods append to FRows. StartCell opens and closes
 * the row elements as the row number changes, with FOpenRow as the only other state. Nothing else
 * closes the last row, so EndRow must be called after the last cell and before the tail is
 * written.
 */
#include "export/internal/TksXlsxSheetXml.h"

#include "export/internal/TksXmlText.h"

#include <QtGlobal>

#include <charconv>

namespace {

constexpr char kHeadStart[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">";
// Widths are measured in the digits of the default font (Calibri 11: 7 pixels a digit, 5 pixels
// of padding in a cell).
constexpr int kDigitPixels = 7;
constexpr int kPaddingPixels = 5;

void AppendInt(std::string &out, long long value)
{
    // The longest 64-bit value takes 20 characters with its sign, so to_chars cannot run out of
    // room.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, std::size_t(end - digits));
}

// The shortest text that reads back as the same double.
void AppendDouble(std::string &out, double value)
{
    // to_chars ignores the locale, so the decimal separator is a point, as XML needs; the shortest
    // form of a double takes at most 24 characters.
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, std::size_t(end - digits));
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

std::string TksXlsxSheetXml::Head(const std::vector<int> &columnCharacters, bool selected)
{
    std::string xml = kHeadStart;
    // The schema fixes the order of what follows: views, format defaults, columns, then the data.
    xml += selected ? "<sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\"/></sheetViews>"
                    : "<sheetViews><sheetView workbookViewId=\"0\"/></sheetViews>";
    xml += "<sheetFormatPr defaultRowHeight=\"15\"/>";
    // A cols element must hold at least one col, so it is left out when no widths are given.
    if (!columnCharacters.empty()) {
        xml += "<cols>";
        for (std::size_t i = 0; i < columnCharacters.size(); ++i) {
            xml += "<col min=\"";
            AppendInt(xml, (long long)(i + 1));
            xml += "\" max=\"";
            AppendInt(xml, (long long)(i + 1));
            xml += "\" width=\"";
            AppendDouble(xml, ColumnWidth(columnCharacters[i]));
            xml += "\" customWidth=\"1\"/>";
        }
        xml += "</cols>";
    }
    xml += "<sheetData>";
    return xml;
}

std::string_view TksXlsxSheetXml::Tail()
{
    return "</sheetData></worksheet>";
}

double TksXlsxSheetXml::ColumnWidth(int characters)
{
    // The integer division cuts the width down to whole 256ths: 10 characters make 75 pixels, 75 *
    // 256 / 7 gives 2742, and the width is 10.7109375.
    const int pixels = characters * kDigitPixels + kPaddingPixels;
    return double(pixels * 256 / kDigitPixels) / 256.0;
}

void TksXlsxSheetXml::AppendColumnName(std::string &out, int column)
{
    char letters[4];
    int count = 0;
    // Letters count from 1 with no zero digit, hence the rest - 1. They come out last first:
    // column 27 starts with rest 28, gives B, then rest 1 gives A, and the loop below writes AB.
    for (int rest = column + 1; rest > 0 && count < 4; rest = (rest - 1) / 26)
        letters[count++] = char('A' + (rest - 1) % 26);
    while (count > 0)
        out += letters[--count];
}

// Leaves the cell's start tag open, so that the caller can add its type attribute and the closing
// bracket.
void TksXlsxSheetXml::StartCell(int row, int column, int style)
{
    Q_ASSERT_X(row >= FOpenRow, "TksXlsxSheetXml::StartCell", "rows out of order");
    if (row != FOpenRow) {
        // Does nothing for the first row, when none is open.
        EndRow();
        FRows += "<row r=\"";
        AppendInt(FRows, row + 1);
        FRows += "\">";
        FOpenRow = row;
    }
    FRows += "<c r=\"";
    AppendColumnName(FRows, column);
    AppendInt(FRows, row + 1);
    if (style != 0) {
        FRows += "\" s=\"";
        AppendInt(FRows, style);
    }
    // Closes whichever value came last, the reference or the style.
    FRows += '"';
}

void TksXlsxSheetXml::NumberCell(int row, int column, double value, int style)
{
    // A cell without a type attribute holds a number, so none is written.
    StartCell(row, column, style);
    FRows += "><v>";
    AppendDouble(FRows, value);
    FRows += "</v></c>";
}

void TksXlsxSheetXml::TextCell(int row, int column, std::string_view text, int style)
{
    StartCell(row, column, style);
    // A reader drops white space at the ends of an element unless told to keep it.
    const bool keepSpace = !text.empty() && (IsSpace(text.front()) || IsSpace(text.back()));
    FRows +=
        keepSpace ? " t=\"inlineStr\"><is><t xml:space=\"preserve\">" : " t=\"inlineStr\"><is><t>";
    AppendXmlText(FRows, text, TksXmlPlace::CellText);
    FRows += "</t></is></c>";
}

void TksXlsxSheetXml::EndRow()
{
    if (FOpenRow < 0)
        return;
    FRows += "</row>";
    // With no row open, a second call adds nothing; but a further cell of the same row would start
    // a second element for it.
    FOpenRow = -1;
}
