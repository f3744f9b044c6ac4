#include "export/TksXlsxExportFilter.h"

#include "model/TksReportDocument.h"
#include "output/TksEMFPages.h"
#include "platform/Exception.h"
#include "platform/FormatSettings.h"
#include "platform/MessageText.h"
#include "platform/WellFormedText.h"
#include "resources/vx_const_export.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <xlsxwriter.h>

namespace {

constexpr int kMaxRows = LXW_ROW_MAX;
constexpr int kMaxColumns = LXW_COL_MAX;
constexpr int kMaxCellBytes = 32767; // what a spreadsheet cell holds
constexpr char kCreator[] = "Vexlin";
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

// Spreadsheets break lines at line feeds alone.
std::string CellText(const std::string &text)
{
    std::string cell;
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

TksXlsxExportFilter::~TksXlsxExportFilter()
{
    // An export that failed leaves a workbook never closed: free it without writing it.
    if (FWorkbook)
        lxw_workbook_free(FWorkbook);
}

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
    char *parsedEnd = nullptr;
    errno = 0;
    const double value = std::strtod(plain.c_str(), &parsedEnd);
    if (errno == ERANGE || parsedEnd != plain.c_str() + plain.size())
        return std::nullopt;
    return TNumber {value, decimals, groupDigits >= 0};
}

lxw_format *TksXlsxExportFilter::NumberFormat(const TNumber &number)
{
    // Beyond this many places a cell shows what the value holds anyway.
    constexpr int kMaxDecimals = 15;
    const int decimals = std::min(number.Decimals, kMaxDecimals);
    std::vector<lxw_format *> &formats = FNumberFormats[number.Grouped ? 1 : 0];
    if (formats.size() <= size_t(decimals))
        formats.resize(size_t(decimals) + 1, nullptr);
    lxw_format *&format = formats[size_t(decimals)];
    if (!format) {
        std::string pattern = number.Grouped ? "#,##0" : "0";
        if (decimals > 0)
            pattern.append(1, '.').append(size_t(decimals), '0');
        format = workbook_add_format(FWorkbook);
        if (!format)
            Check(LXW_ERROR_MEMORY_MALLOC_FAILED);
        format_set_num_format(format, pattern.c_str());
    }
    return format;
}

void TksXlsxExportFilter::Check(int error) const
{
    if (error == LXW_NO_ERROR)
        return;
    // The library names its step; the system's reason (a full disk) is left in errno.
    const int systemError = errno;
    std::string reason = lxw_strerror(static_cast<lxw_error>(error));
    if (systemError != 0)
        reason += std::string(" (") + std::strerror(systemError) + ")";
    throw vexlin::Exception(
        vexlin::formatMessage(vx_const::sExportWorkbookFailed, {FFileName, reason}));
}

void TksXlsxExportFilter::StartExport()
{
    TksLinesExportFilter::StartExport();
    // The library writes a workbook to a file of its own naming; it is put together in a
    // private folder and copied to the target at the end.
    FFolder = std::make_unique<QTemporaryDir>();
    if (!FFolder->isValid())
        throw vexlin::Exception(vexlin::formatMessage(
            vx_const::sExportWorkbookFailed, {FFileName, FFolder->errorString().toStdString()}));
    FWorkbookFile = FFolder->filePath(QStringLiteral("report.xlsx")).toStdString();
    const QByteArray folder = QFile::encodeName(FFolder->path());
    lxw_workbook_options options {};
    options.constant_memory = LXW_TRUE; // rows go to disk as they are written
    options.tmpdir = const_cast<char *>(folder.constData());
    FWorkbook = workbook_new_opt(FWorkbookFile.c_str(), &options);
    if (!FWorkbook)
        Check(LXW_ERROR_MEMORY_MALLOC_FAILED);
    FWrapped = workbook_add_format(FWorkbook);
    format_set_text_wrap(FWrapped);
    const TksReportDocument *report = FPages ? FPages->Report() : nullptr;
    std::string title = vexlin::wellFormedText(report ? report->Title() : std::string());
    FTitle = title;
    lxw_doc_properties properties {};
    properties.title = const_cast<char *>(title.c_str());
    properties.author = const_cast<char *>(kCreator);
    if (FCreationTime)
        properties.created = static_cast<time_t>(*FCreationTime);
    Check(workbook_set_properties(FWorkbook, &properties));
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
    ++FSheets;
    const std::string name = SheetName(FTitle, FSheets);
    FSheet = workbook_add_worksheet(FWorkbook, name.c_str());
    if (!FSheet)
        Check(LXW_ERROR_MEMORY_MALLOC_FAILED);
    FRow = 0;
    if (FWidthsSet)
        SetColumnWidths();
}

void TksXlsxExportFilter::SetColumnWidths()
{
    for (size_t column = 0; column < FColumnWidths.size(); ++column) {
        const int characters = std::clamp(FColumnWidths[column] + kColumnSpareCharacters,
                                          kMinColumnCharacters, kMaxColumnCharacters);
        Check(worksheet_set_column(FSheet, lxw_col_t(column), lxw_col_t(column), characters,
                                   nullptr));
    }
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
    if (FRow >= kMaxRows)
        NewSheet();
    const vexlin::FormatSettings &settings = vexlin::defaultFormatSettings();
    int column = 0;
    for (auto *r = first; r; r = r->NextInLine.get(), ++column) {
        if (column >= kMaxColumns)
            throw vexlin::Exception(vexlin::formatMessage(vx_const::sExportTooManyColumns,
                                                          {std::to_string(kMaxColumns)}));
        const std::optional<TNumber> number =
            NumberOf(r->Text, settings.decimalSeparator, settings.thousandSeparator);
        if (number) {
            Check(worksheet_write_number(FSheet, lxw_row_t(FRow), lxw_col_t(column), number->Value,
                                         NumberFormat(*number)));
            continue;
        }
        if (r->Text.empty())
            continue;
        const std::string cell = CellText(r->Text);
        Check(worksheet_write_string(FSheet, lxw_row_t(FRow), lxw_col_t(column), cell.c_str(),
                                     cell.find('\n') != std::string::npos ? FWrapped : nullptr));
    }
    ++FRow;
}

void TksXlsxExportFilter::PageWritten()
{
    // The widths come from the first page, which holds the report's headers and first rows.
    if (!FWidthsSet) {
        FWidthsSet = true;
        SetColumnWidths();
    }
}

void TksXlsxExportFilter::FinishExport()
{
    lxw_workbook *workbook = std::exchange(FWorkbook, nullptr);
    errno = 0;
    Check(workbook_close(workbook));
    QFile file(QString::fromStdString(FWorkbookFile));
    if (!file.open(QIODevice::ReadOnly))
        throw vexlin::Exception(vexlin::formatMessage(
            vx_const::sExportWorkbookFailed, {FFileName, file.errorString().toStdString()}));
    // Copied in pieces: a workbook of a long report need not sit in memory whole.
    constexpr qint64 kPieceBytes = 1 << 20;
    while (!file.atEnd()) {
        const QByteArray piece = file.read(kPieceBytes);
        if (piece.isEmpty())
            break;
        WriteToTarget(piece);
    }
}
