#pragma once

#include <QByteArray>

#include <cstdint>
#include <string>
#include <vector>

namespace vexlin {
class MemoryStream;
}

// One page record of a prepared-report file as stored: the paper fields and the page data,
// still compressed when the file says so.
struct TksPreparedFileRecord
{
    std::uint16_t PaperSize = 0;
    std::int32_t PageWidth = 0;
    std::int32_t PageHeight = 0;
    std::uint8_t Orientation = 0;
    bool UseMargins = false;
    QByteArray Data;
};

// A whole prepared-report file, read and checked but not yet applied to anything.
struct TksPreparedFileContents
{
    bool Compressed = false;
    std::string PrinterName;
    std::vector<TksPreparedFileRecord> Pages;
};

// Reads the prepared-report layout from the stream's position. Every count, offset and length
// is checked against the bytes really there; the first fault throws EVexlinException with a
// text that says what is wrong, and nothing is allocated beyond what the data holds.
TksPreparedFileContents ReadPreparedFileContents(vexlin::MemoryStream &stream);

// The stream string form: 16-bit byte count, the bytes, a zero byte. Longer than 65535 bytes
// is an error.
void WritePreparedString(vexlin::MemoryStream &stream, const std::string &text);
