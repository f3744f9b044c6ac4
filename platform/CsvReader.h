#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexlin {

// The content of comma-separated text: the header row and the data rows, every field as text.
struct CsvTable
{
    std::vector<std::string> header;
    // Each exactly header.size() fields; an empty field written without quotes is no value
    // (nullopt), "" is an empty text.
    std::vector<std::vector<std::optional<std::string>>> rows;
};

// Reads comma-separated text: records end at CRLF, LF or CR; a field in double quotes may hold
// commas, line breaks and doubled quotes (""); blank lines are skipped; a UTF-8 byte order mark
// at the start is ignored. The first record is the header and names the fields; every row has as
// many fields as the header.
//
// Malformed text raises vexlin::Exception naming the line and the column (the field's number,
// both counted from 1): a quoted field not closed before the end, a quote inside an unquoted
// field, text after a closing quote, a row with more or fewer fields than the header, a header
// field without a name, no header at all.
CsvTable readCsv(std::string_view text);

} // namespace vexlin
