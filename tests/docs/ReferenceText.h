#pragma once

#include <QFile>
#include <QString>

#include <string>
#include <vector>

// The reference under docs/, read as the tests of its completeness and of its examples need it:
// fenced blocks and table rows of Markdown, nothing more.

// The text of docs/<name>; empty when the file cannot be read.
inline std::string ReadReference(const std::string &name)
{
    QFile file(QStringLiteral(VEXLIN_SOURCE_DIR "/docs/") + QString::fromStdString(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

inline std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(
            text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

inline std::string Trimmed(const std::string &text)
{
    return QString::fromStdString(text).trimmed().toStdString();
}

// A fenced block: its info string (after the opening ```), its lines, and where it starts.
struct FencedBlock
{
    std::string info;
    std::vector<std::string> lines;
    int firstLine = 0; // 1-based line of the opening fence
};

inline std::vector<FencedBlock> FencedBlocks(const std::string &text)
{
    std::vector<FencedBlock> blocks;
    const std::vector<std::string> lines = Lines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("```", 0) != 0)
            continue;
        FencedBlock block {Trimmed(lines[i].substr(3)), {}, int(i) + 1};
        for (++i; i < lines.size() && lines[i].rfind("```", 0) != 0; ++i)
            block.lines.push_back(lines[i]);
        blocks.push_back(block);
    }
    return blocks;
}

// The cells of a table row ("| a | b |"), trimmed; empty for a line that is no row.
inline std::vector<std::string> RowCells(const std::string &line)
{
    const std::string row = Trimmed(line);
    if (row.size() < 2 || row.front() != '|' || row.back() != '|')
        return {};
    std::vector<std::string> cells;
    std::size_t start = 1;
    while (start < row.size()) {
        const std::size_t end = row.find('|', start);
        cells.push_back(Trimmed(row.substr(start, end - start)));
        start = end + 1;
    }
    return cells;
}

// A cell's text without one pair of backticks around it.
inline std::string Unquoted(const std::string &cell)
{
    if (cell.size() >= 2 && cell.front() == '`' && cell.back() == '`')
        return cell.substr(1, cell.size() - 2);
    return cell;
}

// The rows of every table whose header row starts with the given cells, header and rule left out.
inline std::vector<std::vector<std::string>> TableRows(const std::string &text,
                                                       const std::vector<std::string> &header)
{
    std::vector<std::vector<std::string>> rows;
    const std::vector<std::string> lines = Lines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::vector<std::string> cells = RowCells(lines[i]);
        if (cells.size() < header.size()
            || !std::equal(header.begin(), header.end(), cells.begin()))
            continue;
        for (i += 2; i < lines.size(); ++i) {
            cells = RowCells(lines[i]);
            if (cells.empty())
                break;
            rows.push_back(cells);
        }
    }
    return rows;
}

// The first cells of every table row of the text, without their backticks.
inline std::vector<std::string> FirstCells(const std::string &text)
{
    std::vector<std::string> cells;
    for (const std::string &line : Lines(text)) {
        const std::vector<std::string> row = RowCells(line);
        if (!row.empty())
            cells.push_back(Unquoted(row.front()));
    }
    return cells;
}
