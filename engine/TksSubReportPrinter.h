#pragma once

class TksBand;
class TksPageRuntime;

// The sub-reports of one band: a sub-report view prints another page of the report inside its
// band. The page is formed once in recording mode, then its recorded bands are replayed into the
// band, continuing on following pages while they do not fit; several sub-reports of a band print
// side by side.
class TksSubReportPrinter
{
public:
    explicit TksSubReportPrinter(TksBand &band);
    TksSubReportPrinter(const TksSubReportPrinter &) = delete;
    TksSubReportPrinter &operator=(const TksSubReportPrinter &) = delete;

    // Has each sub-report page record its bands and places it at its view.
    void Start();
    // Replays the recordings into the band, breaking pages until all are done (on a sub-report
    // page, the outer replay continues the band on its next page).
    void Continue();

private:
    // The run-time page the sub-report view at `index` of the band's objects prints.
    TksPageRuntime *SubPage(int index) const;

    TksBand &FBand;
    TksPageRuntime &FPage; // the band's page
};
