/*
 * Assembles the file in memory and passes it to the device in large pieces while recording where
 * each object starts. A number comes from reserve, its object is written once through beginObject
 * and endObject or through writeStream, and finish comes last, since it turns the recorded offsets
 * into the table. A short write on the device throws.
 */
#include "pdf/internal/PdfObjectWriter.h"

#include "pdf/internal/PdfFormat.h"
#include "platform/Exception.h"
#include "platform/MessageText.h"
#include "resources/vx_const_pdf.h"

#include <cstdio>

namespace vexlin::pdf_internal {

namespace {

constexpr std::size_t kFlushBytes = std::size_t(1) << 20;

} // namespace

PdfObjectWriter::PdfObjectWriter(QIODevice &device)
    : m_device(device)
{
    // The binary comment tells transfer programs the file is not text.
    m_buffer.append("%PDF-1.7\n%\xE2\xE3\xCF\xD3\n");
}

int PdfObjectWriter::reserve()
{
    // The size after the push is the number, so numbering starts at 1; 0 belongs to the table's
    // free entry.
    m_offsets.push_back(-1);
    return int(m_offsets.size());
}

std::string &PdfObjectWriter::beginObject(int number)
{
    // Flushing doesn't shift the offset taken next: m_written grows by just what the buffer loses.
    flushIfFull();
    m_offsets[std::size_t(number - 1)] = offset();
    pdf_format::appendInt(m_buffer, number);
    m_buffer.append(" 0 obj\n");
    return m_buffer;
}

void PdfObjectWriter::endObject()
{
    m_buffer.append("\nendobj\n");
}

void PdfObjectWriter::writeStream(int number, std::string_view dictionaryEntries,
                                  std::string_view data)
{
    std::string &out = beginObject(number);
    out.append("<<");
    out.append(dictionaryEntries);
    out.append("/Length ");
    pdf_format::appendInt(out, std::int64_t(data.size()));
    out.append(">>stream\n");
    // Large data skips the buffer to avoid a copy; what is already buffered must reach the device
    // first to keep the order.
    if (data.size() >= kFlushBytes) {
        flush();
        if (m_device.write(data.data(), qint64(data.size())) != qint64(data.size()))
            throw Exception(
                formatMessage(vx_const::sPdfCannotWrite, {m_device.errorString().toStdString()}));
        m_written += std::int64_t(data.size());
    } else {
        out.append(data);
    }
    // The line feed before endstream isn't counted in /Length.
    m_buffer.append("\nendstream");
    endObject();
}

void PdfObjectWriter::finish(
    const std::function<std::string(std::string_view crossReference)> &trailerEntries)
{
    // Taken before the table is appended, as startxref must point at the word xref.
    const std::int64_t start = offset();
    std::string table = "xref\n0 ";
    pdf_format::appendInt(table, std::int64_t(m_offsets.size()) + 1);
    table.append("\n0000000000 65535 f \n");
    for (const std::int64_t position : m_offsets) {
        Q_ASSERT_X(position >= 0, "PdfObjectWriter::finish", "an object was reserved, not written");
        char entry[24];
        // Every entry must be exactly 20 bytes, as readers compute its position. An object right
        // after the 15-byte header gives 0000000015 00000 n, then a blank and a line feed.
        std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(position));
        table.append(entry, 20);
    }
    m_buffer.append(table);
    m_buffer.append("trailer\n<</Size ");
    // One more than the objects, for entry 0.
    pdf_format::appendInt(m_buffer, std::int64_t(m_offsets.size()) + 1);
    m_buffer.append(trailerEntries(table));
    m_buffer.append(">>\nstartxref\n");
    pdf_format::appendInt(m_buffer, start);
    m_buffer.append("\n%%EOF\n");
    flush();
}

void PdfObjectWriter::flushIfFull()
{
    if (m_buffer.size() >= kFlushBytes)
        flush();
}

void PdfObjectWriter::flush()
{
    if (m_buffer.empty())
        return;
    if (m_device.write(m_buffer.data(), qint64(m_buffer.size())) != qint64(m_buffer.size()))
        throw Exception(
            formatMessage(vx_const::sPdfCannotWrite, {m_device.errorString().toStdString()}));
    m_written += std::int64_t(m_buffer.size());
    m_buffer.clear();
}

} // namespace vexlin::pdf_internal
