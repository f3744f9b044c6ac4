/*
 * Gives each distinct cell look an index and writes the looks out as the workbook's style sheet.
 * StyleIndex brings a look into its allowed ranges, turns it into a table position with Key, and
 * appends it to FLooks when that position is still unused. Xml walks FLooks in order, so the
 * position of each cell format equals the index handed out earlier. Indexes stay fixed once given,
 * but Xml has to run after the last new look was asked for, or cells would name a format the sheet
 * lacks.
 */
#include "export/internal/TksXlsxStyles.h"

#include "export/internal/TksXmlText.h"
#include "model/views/TksMemoView.h"

#include <algorithm>

namespace {

// Custom number formats are numbered from here; the numbers below are the spreadsheet's own.
constexpr int kFirstCustomFormat = 164;
constexpr int kGeneralFormat = 0;

std::string FormatCode(const TksXlsxCellLook &look)
{
    // Two decimals with grouping give "#,##0.00"; no decimals without grouping give "0", with no
    // trailing point.
    std::string code = look.Grouped ? "#,##0" : "0";
    if (look.Decimals > 0)
        code.append(1, '.').append(std::size_t(look.Decimals), '0');
    return code;
}

// The number format's index among the custom ones: plain and grouped for each count of places.
int FormatSlot(const TksXlsxCellLook &look)
{
    // Needs Decimals from 0 to kMaxDecimals: two grouped places give slot 5, and the highest slot
    // is 31.
    return look.Decimals * 2 + (look.Grouped ? 1 : 0);
}

// Slots run from 0 to 31; Key uses 32, one past them, for looks without a number.
constexpr int kFormatSlots = (TksXlsxCellLook::kMaxDecimals + 1) * 2;

void AppendFont(std::string &xml, int style)
{
    xml += "<font>";
    if (style & ksStyleWordBold)
        xml += "<b/>";
    if (style & ksStyleWordItalic)
        xml += "<i/>";
    if (style & ksStyleWordUnderline)
        xml += "<u/>";
    // The font a spreadsheet shows by default: the column widths are measured in its digits.
    xml += "<sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font>";
}

} // namespace

TksXlsxStyles::TksXlsxStyles()
    : FIndexOfKey(std::size_t((kFormatSlots + 1) * 2 * kFontStyles), -1)
{
    // The plain look must be the first one registered to get index 0, which is what a cell without
    // a style attribute uses. It also makes font 0 the plain font.
    StyleIndex(TksXlsxCellLook {});
}

int TksXlsxStyles::Key(const TksXlsxCellLook &look)
{
    // Packs format, wrapping and font style into one number without collisions: two grouped
    // places, unwrapped, font style 1 give (5 * 2 + 0) * 8 + 1 = 81. The highest key is 527, the
    // last element of FIndexOfKey, provided that Decimals is already in range.
    const int format =
        look.Decimals == TksXlsxCellLook::kNoNumber ? kFormatSlots : FormatSlot(look);
    return (format * 2 + (look.Wrapped ? 1 : 0)) * kFontStyles + (look.FontStyle % kFontStyles);
}

int TksXlsxStyles::StyleIndex(const TksXlsxCellLook &look)
{
    // The look is brought into range before it is stored, because Key and Xml use its fields as
    // table positions without checking them.
    TksXlsxCellLook kept = look;
    kept.Decimals = std::min(kept.Decimals, TksXlsxCellLook::kMaxDecimals);
    if (kept.Decimals < 0) {
        kept.Decimals = TksXlsxCellLook::kNoNumber;
        kept.Grouped = false;
    }
    // Only the three lowest bits count; higher ones in the style word are dropped.
    kept.FontStyle %= kFontStyles;
    // A reference, so that the assignment below also records the new index in the table.
    int &index = FIndexOfKey[std::size_t(Key(kept))];
    if (index < 0) {
        index = int(FLooks.size());
        FLooks.push_back(kept);
    }
    return index;
}

std::string TksXlsxStyles::Xml() const
{
    // Number formats and fonts are listed in the order the looks first use them.
    std::vector<int> formatIds(kFormatSlots, -1);
    std::vector<int> fontIds(kFontStyles, -1);
    std::string formats;
    std::string fonts;
    int formatCount = 0;
    int fontCount = 0;
    std::string cellFormats;
    for (const TksXlsxCellLook &look : FLooks) {
        int formatId = kGeneralFormat;
        if (look.Decimals != TksXlsxCellLook::kNoNumber) {
            // The first look with this format claims the next id, from 164 up, and writes the
            // format; later looks find the id here and reuse it.
            int &id = formatIds[std::size_t(FormatSlot(look))];
            if (id < 0) {
                id = kFirstCustomFormat + formatCount++;
                formats += "<numFmt numFmtId=\"" + std::to_string(id) + "\" formatCode=\"";
                AppendXmlText(formats, FormatCode(look), TksXmlPlace::Attribute);
                formats += "\"/>";
            }
            formatId = id;
        }
        // Fonts are shared in the same way, numbered from 0 by their place in the list.
        int &fontId = fontIds[look.FontStyle];
        if (fontId < 0) {
            fontId = fontCount++;
            AppendFont(fonts, look.FontStyle);
        }
        cellFormats += "<xf numFmtId=\"" + std::to_string(formatId) + "\" fontId=\""
            + std::to_string(fontId) + "\" fillId=\"0\" borderId=\"0\" xfId=\"0\"";
        // The apply attributes tell a reader that the cell format's own setting holds instead of
        // the one from the base format it names with xfId.
        if (formatId != kGeneralFormat)
            cellFormats += " applyNumberFormat=\"1\"";
        if (fontId != 0)
            cellFormats += " applyFont=\"1\"";
        if (look.Wrapped)
            cellFormats += " applyAlignment=\"1\"><alignment wrapText=\"1\"/></xf>";
        else
            cellFormats += "/>";
    }
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                      "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/"
                      "main\">";
    // Like the other lists, numFmts may not be empty, so it is left out when no look has a number
    // format.
    if (formatCount > 0)
        xml += "<numFmts count=\"" + std::to_string(formatCount) + "\">" + formats + "</numFmts>";
    xml += "<fonts count=\"" + std::to_string(fontCount) + "\">" + fonts + "</fonts>";
    // The first two fills are reserved: none and the gray pattern.
    xml += "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill "
           "patternType=\"gray125\"/></fill></fills>";
    xml += "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border>"
           "</borders>";
    // The one base format, which the Normal style and each cell format refer to as xfId 0.
    xml += "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
           "borderId=\"0\"/></cellStyleXfs>";
    // Written in the order of FLooks: a cell's style attribute is a position in this list.
    xml += "<cellXfs count=\"" + std::to_string(FLooks.size()) + "\">" + cellFormats + "</cellXfs>";
    xml += "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/>"
           "</cellStyles></styleSheet>";
    return xml;
}
