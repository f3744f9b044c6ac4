#pragma once

#include <QIODevice>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vexlin::pdf_internal {

// The file layer of a PDF document: numbered objects written one after another through a
// buffer, their offsets kept for the cross-reference table, and the file's end. Numbers may be
// reserved before their object is written (a page names its fonts long before they are).
class PdfObjectWriter
{
public:
    explicit PdfObjectWriter(QIODevice &device);

    int reserve();
    // Starts object number (reserved before); then append() its body, then endObject().
    std::string &beginObject(int number);
    void endObject();
    // A whole stream object: the dictionary's entries (without << >> and /Length), the data.
    void writeStream(int number, std::string_view dictionaryEntries, std::string_view data);
    // The cross-reference table and the trailer; every reserved number must have been written.
    // trailerEntries, given the table, answers the trailer's entries after /Size (a document
    // identifier may be made from the table).
    void finish(const std::function<std::string(std::string_view crossReference)> &trailerEntries);

    std::int64_t offset() const { return m_written + std::int64_t(m_buffer.size()); }

private:
    void flushIfFull();
    void flush();

    QIODevice &m_device;
    std::string m_buffer;
    std::int64_t m_written = 0;
    std::vector<std::int64_t> m_offsets; // by object number - 1; -1 while only reserved
};

} // namespace vexlin::pdf_internal
