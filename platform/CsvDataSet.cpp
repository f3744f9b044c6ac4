#include "platform/CsvDataSet.h"

#include "platform/CsvReader.h"
#include "platform/DataFileReader.h"
#include "platform/Exception.h"
#include "platform/MessageText.h"
#include "platform/StopRequest.h"
#include "resources/vx_const_platform.h"

#include <new>

namespace vexlin {

CsvDataSet::CsvDataSet(Component *owner)
    : DataSet(owner)
{
}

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

void CsvDataSet::loadRecords()
{
    const QByteArray text = loadText();
    // Parsed completely before any field exists: a malformed text leaves nothing half-built.
    CsvTable table = readCsv(std::string_view(text.constData(), static_cast<size_t>(text.size())));
    for (const std::string &name : table.header)
        addField(FieldDef {name, ftString, 0});
    for (std::vector<std::string> &row : table.rows) {
        std::vector<Variant> values;
        values.reserve(row.size());
        for (std::string &field : row)
            values.emplace_back(std::move(field));
        appendRow(std::move(values));
    }
}

} // namespace vexlin
