#pragma once

#include "model/views/TksView.h"

// Marks the rectangle in which another page of the same report is printed as a sub-report.
class TksSubReportView : public TksView
{
public:
    explicit TksSubReportView(TksPage *owner);

    const vexlin::PublishedClass &publishedClass() const override;
    static const vexlin::PublishedClass &StaticPublishedClass();

    // Resolves SubPage in ksCurrentReport; an index outside the page list throws.
    void FinishLoading() override;
    void Assign(const TksObject &source) override;
    void Draw(TksCanvas &canvas) override;
    void LoadFromStream(vexlin::MemoryStream &stream) override;
    void SaveToStream(vexlin::MemoryStream &stream) override;

    // The index of FSubPageObject in the current report's pages; -1 without one.
    int CurrentSubPageIndex() const;

    std::int32_t SubPage = 0; // 0-based page index as read
    TksPage *FSubPageObject = nullptr; // not owned; resolved after loading
};
