#include "export/TksXlsxExportFilter.h"

#include "export/internal/TksXlsxParts.h"
#include "export/internal/TksXlsxSheetXml.h"
#include "export/internal/TksXlsxStyles.h"
#include "export/internal/TksZipWriter.h"
#include "model/TksReportDocument.h"
#include "model/views/TksMemoView.h"
#include "output/TksEMFPages.h"
#include "platform/Exception.h"
#include "platform/FormatSettings.h"
#include "platform/MessageText.h"
#include "platform/WellFormedText.h"
#include "resources/vx_const_export.h"

#include <QDateTime>

#include <algorithm>
#include <charconv>

namespace {

constexpr int kMaxColumns = 16384; // a worksheet's columns
// The rows gathered before they go to the zip: large enough that deflating runs on long
// pieces, small against any memory.
constexpr std::size_t kFlushBytes = 256 * 1024;
constexpr int kMaxCellBytes = 32767; // what a spreadsheet cell holds
constexpr char kCreator[] = "Vexlin";
constexpr int kFontStyleBits = ksStyleWordItalic | ksStyleWordBold | ksStyleWordUnderline;
// A column's width is given in characters of the default font: room for its longest text and a
// little more, within bounds a reader can still scroll.
constexpr int kColumnSpareCharacters = 2;
constexpr int kMinColumnCharacters = 8;
constexpr int kMaxColumnCharacters = 60;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The characters of the longest line of text (its CR LF breaks the lines).
int LongestLine(const std::string &text)
{
    int longest = 0;
    int current = 0;
    for (char c : text) {
        if (c == '\r' || c == '\n') {
            current = 0;
            continue;
        }
        // Count characters, not bytes: continuation bytes of UTF-8 add nothing.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            longest = std::max(longest, ++current);
    }
    return longest;
}

// Spreadsheets break lines at line feeds alone. The text itself when it needs no change, else
// its cell text made in scratch.
std::string_view CellText(const std::string &text, std::string &scratch)
{
    if (text.size() <= size_t(kMaxCellBytes) && text.find('\r') == std::string::npos)
        return text;
    std::string &cell = scratch;
    cell.clear();
    cell.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        cell += text[i];
    }
    // A cell holds at most so many bytes; the cut stays on a character boundary.
    if (cell.size() > size_t(kMaxCellBytes)) {
        size_t cut = size_t(kMaxCellBytes);
        while (cut > 0 && (static_cast<unsigned char>(cell[cut]) & 0xC0) == 0x80)
            --cut;
        cell.resize(cut);
    }
    return cell;
}

} // namespace

TksXlsxExportFilter::TksXlsxExportFilter(QIODevice *stream)
    : TksLinesExportFilter(stream)
{
    FWantsTextLines = false; // views are taken whole
}

// An export that failed leaves its target unfinished; the report removes it.
TksXlsxExportFilter::~TksXlsxExportFilter() = default;

std::optional<TksXlsxExportFilter::TNumber> TksXlsxExportFilter::NumberOf(const std::string &text,
                                                                          char decimalSeparator,
                                                                          char thousandSeparator)
{
    size_t begin = text.find_first_not_of(' ');
    size_t end = text.find_last_not_of(' ');
    if (begin == std::string::npos)
        return std::nullopt;
    std::string plain; // the number as the C library reads it
    size_t i = begin;
    if (text[i] == '-')
        plain += text[i++];
    const size_t digitsStart = i;
    int groupDigits = -1; // digits since the last thousands separator, -1 before the first
    int integerDigits = 0;
    for (; i <= end && (IsDigit(text[i]) || text[i] == thousandSeparator); ++i) {
        if (text[i] == thousandSeparator) {
            // A separator needs one to three digits before it and three after it.
            if (integerDigits == 0 || (groupDigits >= 0 && groupDigits != 3)
                || (groupDigits < 0 && integerDigits > 3))
                return std::nullopt;
            groupDigits = 0;
            continue;
        }
        plain += text[i];
        ++integerDigits;
        if (groupDigits >= 0)
            ++groupDigits;
    }
    if (integerDigits == 0 || (groupDigits >= 0 && groupDigits != 3))
        return std::nullopt;
    if (integerDigits > 1 && text[digitsStart] == '0')
        return std::nullopt;
    int decimals = 0;
    if (i <= end && text[i] == decimalSeparator) {
        plain += '.';
        ++i;
        const size_t fractionStart = i;
        for (; i <= end && IsDigit(text[i]); ++i)
            plain += text[i];
        if (i == fractionStart)
            return std::nullopt;
        decimals = int(i - fractionStart);
    }
    if (i != end + 1)
        return std::nullopt;
    // A spreadsheet keeps 15 significant digits: an identifier of 20 digits stored as a number
    // would come back as 1.23456789012346E+19. It stays the text it is.
    const size_t firstSignificant = plain.find_first_of("123456789");
    if (firstSignificant != std::string::npos) {
        const auto digitsFrom = std::count_if(plain.begin() + std::ptrdiff_t(firstSignificant),
                                              plain.end(), [](char c) { return IsDigit(c); });
        if (digitsFrom > kSignificantDigits)
            return std::nullopt;
    }
    // Read in the C locale whatever the process's is: the separators are the engine's.
    double value = 0;
    const char *plainEnd = plain.data() + plain.size();
    const auto parsed = std::from_chars(plain.data(), plainEnd, value);
    if (parsed.ec != std::errc() || parsed.ptr != plainEnd)
        return std::nullopt;
    return TNumber {value, decimals, groupDigits >= 0};
}

void TksXlsxExportFilter::Fail(const std::string &reason) const
{
    throw vexlin::Exception(
        vexlin::formatMessage(vx_const::sExportWorkbookFailed, {FFileName, reason}));
}

void TksXlsxExportFilter::StartExport()
{
    TksLinesExportFilter::StartExport();
    const TksReportDocument *report = FPages ? FPages->Report() : nullptr;
    FTitle = vexlin::wellFormedText(report ? report->Title() : std::string());
    const std::int64_t created =
        FCreationTime ? *FCreationTime : QDateTime::currentSecsSinceEpoch();
    FZip = std::make_unique<TksZipWriter>(
        [this](std::string_view bytes) {
            WriteToTarget(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())));
        },
        [this](const std::string &reason) { Fail(reason); }, created);
    FStyles = std::make_unique<TksXlsxStyles>();
    FSheet = std::make_unique<TksXlsxSheetXml>();
    FSheetNames.clear();
    FWidthsSet = false;
    FColumnWidths.clear();
    // The parts known from the start go first, so that a reader that looks at the first entries
    // (as file-type detection does) sees a workbook package.
    FZip->AddEntry(TksXlsxParts::kPackageRelationsName, TksXlsxParts::PackageRelations());
    FZip->AddEntry(TksXlsxParts::kCorePropertiesName,
                   TksXlsxParts::CoreProperties(FTitle, kCreator, created));
    FZip->AddEntry(TksXlsxParts::kSharedStringsName, TksXlsxParts::SharedStrings());
    NewSheet();
}

std::string TksXlsxExportFilter::SheetName(const std::string &title, int sheetNumber)
{
    constexpr qsizetype kMaxCharacters = 31;
    QString name;
    for (const QChar c : QString::fromStdString(title)) {
        const bool forbidden =
            c.category() == QChar::Other_Control || QStringLiteral("[]:*?/\\").contains(c);
        name += forbidden ? QLatin1Char('_') : c;
    }
    name = name.trimmed();
    while (name.startsWith(QLatin1Char('\'')))
        name.remove(0, 1);
    while (name.endsWith(QLatin1Char('\'')))
        name.chop(1);
    name = name.trimmed();
    if (name.isEmpty() || name.compare(QLatin1String("History"), Qt::CaseInsensitive) == 0)
        return "Sheet" + std::to_string(sheetNumber);
    const QString suffix = sheetNumber > 1 ? QStringLiteral(" (%1)").arg(sheetNumber) : QString();
    qsizetype keep = kMaxCharacters - suffix.size();
    // Never half of a character written as two UTF-16 units.
    if (keep < name.size() && name.at(keep - 1).isHighSurrogate())
        --keep;
    name.truncate(keep);
    while (name.endsWith(QLatin1Char('\'')) || name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    return (name + suffix).toStdString();
}

void TksXlsxExportFilter::NewSheet()
{
    FSheetNames.push_back(SheetName(FTitle, int(FSheetNames.size()) + 1));
    FZip->StartEntry(TksXlsxParts::WorksheetName(int(FSheetNames.size())));
    FRow = 0;
    FSheetHeadWritten = false;
    if (FWidthsSet)
        WriteSheetHead();
}

void TksXlsxExportFilter::WriteSheetHead()
{
    std::vector<int> characters(FColumnWidths.size());
    std::transform(FColumnWidths.begin(), FColumnWidths.end(), characters.begin(), [](int longest) {
        return std::clamp(longest + kColumnSpareCharacters, kMinColumnCharacters,
                          kMaxColumnCharacters);
    });
    FZip->WriteEntry(TksXlsxSheetXml::Head(characters, FSheetNames.size() == 1));
    FSheetHeadWritten = true;
    FlushRows();
}

void TksXlsxExportFilter::FlushRows()
{
    if (!FSheetHeadWritten)
        return;
    std::string &rows = FSheet->Rows();
    FZip->WriteEntry(rows);
    rows.clear();
}

void TksXlsxExportFilter::FinishSheet()
{
    FSheet->EndRow();
    // A sheet that ends before the first page did (a page of more rows than a sheet holds)
    // takes the widths known so far.
    if (!FSheetHeadWritten)
        WriteSheetHead();
    FlushRows();
    FZip->WriteEntry(TksXlsxSheetXml::Tail());
    FZip->FinishEntry();
}

void TksXlsxExportFilter::WriteLine(const TksExportTextRecord *first)
{
    if (!first)
        return;
    if (!FWidthsSet) {
        int column = 0;
        for (auto *r = first; r && column < kMaxColumns; r = r->NextInLine.get(), ++column) {
            if (FColumnWidths.size() <= size_t(column))
                FColumnWidths.resize(size_t(column) + 1, 0);
            FColumnWidths[column] = std::max(FColumnWidths[column], LongestLine(r->Text));
        }
    }
    if (FRow >= std::clamp(FRowsPerSheet, 1, kMaxRows)) {
        FinishSheet();
        NewSheet();
    }
    const vexlin::FormatSettings &settings = vexlin::defaultFormatSettings();
    std::string scratch;
    int column = 0;
    for (auto *r = first; r; r = r->NextInLine.get(), ++column) {
        if (column >= kMaxColumns)
            throw vexlin::Exception(vexlin::formatMessage(vx_const::sExportTooManyColumns,
                                                          {std::to_string(kMaxColumns)}));
        TksXlsxCellLook look;
        look.FontStyle = std::uint8_t(r->FontStyle & kFontStyleBits);
        const std::optional<TNumber> number =
            NumberOf(r->Text, settings.decimalSeparator, settings.thousandSeparator);
        if (number) {
            look.Decimals = number->Decimals;
            look.Grouped = number->Grouped;
            FSheet->NumberCell(FRow, column, number->Value, FStyles->StyleIndex(look));
            continue;
        }
        if (r->Text.empty())
            continue;
        const std::string_view cell = CellText(r->Text, scratch);
        look.Wrapped = cell.find('\n') != std::string_view::npos;
        FSheet->TextCell(FRow, column, cell, FStyles->StyleIndex(look));
    }
    FSheet->EndRow();
    ++FRow;
    if (FSheet->Rows().size() >= kFlushBytes)
        FlushRows();
}

void TksXlsxExportFilter::PageWritten()
{
    // The widths come from the first page, which holds the report's headers and first rows;
    // the sheet's head that holds them goes out now, and the rows after it as they come.
    if (!FWidthsSet) {
        FWidthsSet = true;
        if (!FSheetHeadWritten)
            WriteSheetHead();
    }
}

void TksXlsxExportFilter::FinishExport()
{
    FinishSheet();
    const int sheets = int(FSheetNames.size());
    FZip->AddEntry(TksXlsxParts::kStylesName, FStyles->Xml());
    FZip->AddEntry(TksXlsxParts::kWorkbookName, TksXlsxParts::Workbook(FSheetNames));
    FZip->AddEntry(TksXlsxParts::kWorkbookRelationsName, TksXlsxParts::WorkbookRelations(sheets));
    FZip->AddEntry(TksXlsxParts::kContentTypesName, TksXlsxParts::ContentTypes(sheets));
    FZip->Finish();
}
