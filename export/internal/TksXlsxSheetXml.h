#pragma once

#include <string>
#include <string_view>
#include <vector>

// The XML of one worksheet, made piece by piece as its rows come: the head (the sheet's view
// and its column widths), the rows of cells, the tail. The rows gather in a buffer that the
// writer takes from time to time; rows and columns count from 0 here and from 1 in the part.
class TksXlsxSheetXml
{
public:
    // The part's beginning, up to its first row. columnCharacters: each column's width in
    // characters of the default font; selected: the sheet a spreadsheet shows first.
    static std::string Head(const std::vector<int> &columnCharacters, bool selected);
    // The part's end, after its last row.
    static std::string_view Tail();

    // A column's width as the part writes it: characters of the default font's digits and the
    // cell's padding, in 1/256 of a digit.
    static double ColumnWidth(int characters);
    // "A" for column 0, "Z", "AA", ... "XFD" for 16383.
    static void AppendColumnName(std::string &out, int column);

    // A cell of the row, in ascending columns; the row element starts with its first cell, so
    // a row without cells leaves none. style: an index into the style sheet, 0 the plain look.
    void NumberCell(int row, int column, double value, int style);
    void TextCell(int row, int column, std::string_view text, int style);
    // Ends the row that cells were written to, if any.
    void EndRow();

    std::string &Rows() { return FRows; }

private:
    void StartCell(int row, int column, int style);

    std::string FRows;
    int FOpenRow = -1; // the row whose element is open, -1 for none
};
