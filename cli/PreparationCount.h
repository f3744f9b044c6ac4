#pragma once

#include <QString>

namespace vexlin::cli {

// The records and pages of a preparation as the progress line shows them, counted per pass: a
// report of two passes walks its records twice, and each pass counts its own from zero, so the
// line ends on the report's real number of records and says which pass it is in.
class PreparationCount
{
public:
    // A new preparation starts.
    void begin() { *this = PreparationCount(); }

    // A data band printed one record.
    void record(bool firstPass)
    {
        enterPass(firstPass);
        ++m_records;
    }

    // The prepared pages of the pass so far.
    void pages(bool firstPass, int count)
    {
        enterPass(firstPass);
        m_pages = count;
    }

    long long records() const { return m_records; }

    // "Preparing: 12 records, 1 pages", with "first pass, " or "second pass, " after the colon
    // in a report of two passes.
    QString line() const;

private:
    void enterPass(bool firstPass);

    long long m_records = 0;
    int m_pages = 0;
    bool m_inFirstPass = false;
    bool m_inSecondPass = false;
};

} // namespace vexlin::cli
