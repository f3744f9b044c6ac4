#pragma once

#include <QString>

#include <cstdint>
#include <vector>

class TksBandView;
class TksReport;

namespace vexlin::batch {

// Why the report cannot be rendered as ranges prepared side by side, or empty when it can: a
// composite report, a template of several report pages, a report summary or a master footer
// (they need every record in one preparation), more than one master data band (only the first
// one's records are cut), a band with an outline (the PDF join keeps pages, not outlines), a row
// number through the report (LINE#, LINETHROUGH#) and totals in a page header or footer (they
// run on from page to page) keep a document in one piece.
QString whyNotInRanges(TksReport &report);

// The group condition of the report's outermost group (the group header highest on the page),
// or empty when it has no group: ranges are cut only where its value changes.
QString outermostGroupCondition(TksReport &report);

// The template prepared as one range of a document, for as long as it lives: the report title
// and a master header not shown on all pages print only in the first range; a page header or footer
// prints on a range's first page unless that is the document's first page, and on its last page
// unless that is the document's last, as the template asks; the bands are as they were when it
// goes.
class RangeTemplate
{
public:
    RangeTemplate(TksReport &report, bool firstRange, bool lastRange);
    ~RangeTemplate();
    RangeTemplate(const RangeTemplate &) = delete;
    RangeTemplate &operator=(const RangeTemplate &) = delete;

private:
    struct Saved
    {
        TksBandView *band; // not owned: a band view of the report's template
        std::uint16_t flags;
        bool visible;
    };

    std::vector<Saved> m_saved;
};

} // namespace vexlin::batch
