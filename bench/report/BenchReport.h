#pragma once

#include "platform/DataSet.h"

#include <string>
#include <vector>

class TksReport;

namespace vexlin {
class Component;
} // namespace vexlin

// The benchmark's list report: a report title, a page header with two captions, a master data
// band with two fields (an integer and "Name " + the integer) and a page footer
// "Page [PAGE#] of [TOTALPAGES]" (so it prepares in two passes), on A4.
namespace BenchReport {

// Geometry in report pixels, shared by the template and the hand-drawn floor.
constexpr int kBandLeft = 0;
constexpr int kBandWidth = 718;
constexpr int kTitleTop = 20;
constexpr int kTitleHeight = 40;
constexpr int kHeaderHeight = 24;
constexpr int kRowHeight = 20;
constexpr int kFooterHeight = 24;
constexpr int kNumberLeft = 20;
constexpr int kNumberWidth = 80;
constexpr int kNameLeft = 120;
constexpr int kNameWidth = 300;
constexpr int kTextInset = 2; // a memo's top below its band's
constexpr int kTextHeight = 18;
// The title's line is 14 points (19 pixels) plus the memo's line spacing: a shorter memo would
// print it but have no room to draw it.
constexpr int kTitleTextHeight = 24;
constexpr int kFontSizePt = 10;
constexpr int kTitleFontSizePt = 14;
constexpr char kFontName[] = "Liberation Sans";
constexpr char kTitle[] = "Benchmark list";
constexpr char kNumberCaption[] = "Number";
constexpr char kNameCaption[] = "Name";

std::string NameOf(int record);

// N records of two fields, Id (1 .. N) and Name ("Name " + Id), made as they are read, as a
// database's cursor delivers them: the records cost the benchmark no memory of their own, so
// its peak memory is the engine's.
class GeneratedRecords : public vexlin::DataSet
{
public:
    GeneratedRecords(vexlin::Component *owner, int count);

protected:
    void internalOpen() override;

    int externalRecordCount() const override { return m_count; }

    vexlin::Variant externalValue(int record, int fieldIndex) const override;

private:
    int m_count;
};

// The report, with its dataset "Data" over n generated records, made in owner.
TksReport &Build(vexlin::Component &owner, int n);

// The report with its dataset "Data" over records of owner's (fields Id and Name), which the
// report opens as it starts when they are closed.
TksReport &Build(vexlin::Component &owner, vexlin::DataSet &records);

} // namespace BenchReport
