#include "platform/CsvDataSet.h"

#include "platform/CsvReader.h"
#include "platform/DataFileReader.h"
#include "platform/Exception.h"
#include "platform/MessageText.h"
#include "platform/StopRequest.h"
#include "resources/vx_const_platform.h"

#include <new>

namespace vexlin {
namespace {

// A plain decimal number as data files write them: an optional sign, digits with an optional
// fraction, an optional exponent ("-12", "120.50", ".5", "1e6").
bool IsDecimalNumber(const std::string &text)
{
    size_t i = 0;
    const auto digits = [&] {
        const size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i - start;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (digits() == 0)
            return false;
    }
    return i == text.size();
}

// A column whose every cell with a value is a number; a column of empty cells only is not.
bool IsNumberColumn(const CsvTable &table, size_t column)
{
    bool anyNumber = false;
    for (const auto &row : table.rows) {
        const std::optional<std::string> &cell = row[column];
        if (!cell)
            continue;
        if (!IsDecimalNumber(*cell))
            return false;
        anyNumber = true;
    }
    return anyNumber;
}

} // namespace

CsvDataSet::CsvDataSet(Component *owner)
    : DataSet(owner)
{
}

// Setting one source clears the other, so loadText can tell by the file name alone which applies.
void CsvDataSet::setFileName(const QString &fileName)
{
    if (isActive())
        throw Exception(datasetMessage(vx_const::SDataSetOpen));
    m_fileName = fileName;
    m_data.clear();
}

void CsvDataSet::setCsvData(const QByteArray &data)
{
    if (isActive())
        throw Exception(datasetMessage(vx_const::SDataSetOpen));
    m_data = data;
    m_fileName.clear();
}

QByteArray CsvDataSet::loadText() const
{
    if (m_fileName.isEmpty())
        return m_data;
    try {
        return readDataFile(m_fileName);
    } catch (const StoppedError &) {
        throw;
    } catch (const Exception &error) {
        throw Exception(
            formatMessage(vx_const::SCsvCannotOpen, {m_fileName.toStdString(), error.message()}));
    }
}

void CsvDataSet::internalOpen()
{
    try {
        loadRecords();
    } catch (const std::bad_alloc &) {
        const std::string source = m_fileName.isEmpty() ? name() : m_fileName.toStdString();
        throw Exception(
            formatMessage(vx_const::SCsvCannotOpen, {source, vx_const::SDataFileOutOfMemory}));
    }
}

CsvTable CsvDataSet::readTable(const QByteArray &text) const
{
    const std::string_view view(text.constData(), static_cast<size_t>(text.size()));
    if (m_fileName.isEmpty())
        return readCsv(view);
    try {
        return readCsv(view);
    } catch (const StoppedError &) {
        throw;
    } catch (const Exception &error) {
        throw Exception(
            formatMessage(vx_const::SCsvFileError, {m_fileName.toStdString(), error.message()}));
    }
}

void CsvDataSet::loadRecords()
{
    const QByteArray text = loadText();
    // Parsed completely before any field exists: a malformed text leaves nothing half-built.
    CsvTable table = readTable(text);
    // Every cell keeps its text as written ("007", "120.50"); the field's type says what an empty
    // cell (Null) stands for in the report language: 0 in a column of numbers, so sums and
    // arithmetic go on, and the empty text elsewhere.
    for (size_t column = 0; column < table.header.size(); ++column)
        addField(
            FieldDef {table.header[column], IsNumberColumn(table, column) ? ftFloat : ftString, 0});
    for (std::vector<std::optional<std::string>> &row : table.rows) {
        std::vector<Variant> values;
        values.reserve(row.size());
        for (std::optional<std::string> &field : row)
            values.push_back(field ? Variant(std::move(*field)) : Variant::Null());
        appendRowAsWritten(std::move(values));
    }
}

} // namespace vexlin
