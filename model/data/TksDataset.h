#pragma once

#include "platform/Component.h"
#include "platform/DataSet.h"
#include "platform/PublishedProperties.h"

#include <functional>

// Where a data loop starts.
enum TRangeBegin : int { rbFirst = 0, rbCurrent = 1 };

// Where a data loop ends.
enum TRangeEnd : int { reLast = 0, reCurrent = 1, reCount = 2 };

// The names of the two enumerations, as published properties read and write them.
const vexlin::EnumInfo &RangeBeginInfo();
const vexlin::EnumInfo &RangeEndInfo();

using TNotifyEvent = vexlin::NotifyEvent;
// Raised by Eof with the answer so far; the handler may change it.
using TCheckEOFEvent = std::function<void(vexlin::Component *Sender, bool &Eof)>;

// A position remembered by a report dataset; the null bookmark is "nothing".
using TksBookmark = vexlin::Bookmark;

// The report dataset every data band walks: first record of a range, next, end of the range,
// positions, and bound controls. This base holds the range settings and the events; its data
// operations do nothing, so a subclass (or the application's events) says what a record is.
class TksDataset : public vexlin::Component, public vexlin::PublishedObject
{
public:
    explicit TksDataset(vexlin::Component *owner = nullptr);

    // Published: Name.
    static const vexlin::PublishedClass &StaticPublishedClass();
    const vexlin::PublishedClass &publishedClass() const override;

    TRangeBegin RangeBegin() const { return FRangeBegin; }

    void SetRangeBegin(TRangeBegin value) { FRangeBegin = value; }

    TRangeEnd RangeEnd() const { return FRangeEnd; }

    void SetRangeEnd(TRangeEnd value) { FRangeEnd = value; }

    int RangeEndCount() const { return FRangeEndCount; }

    void SetRangeEndCount(int value) { FRangeEndCount = value; }

    TNotifyEvent OnFirst;
    TNotifyEvent OnNext;
    TCheckEOFEvent OnCheckEOF;

    // 0-based number of the current record within the range.
    int RecNo = 0;

    virtual void DoCheckEOF(bool &eof);
    virtual void DoFirst();
    virtual void DoNext();

    // Once when a band binds the dataset at the start of a pass, and when the band is freed.
    virtual void Init() { }

    virtual void Exit() { }

    // RecNo := 0, then DoFirst.
    virtual void First();
    // RecNo + 1, then DoNext.
    virtual void Next();

    virtual void Refresh() { }

    virtual TksBookmark GetBookMark() { return {}; }

    virtual void GotoBookMark(const TksBookmark &position) { }

    virtual void FreeBookMark(TksBookmark &position) { }

    virtual void DisableControls() { }

    virtual void EnableControls() { }

    // True for a counted range at its count; then OnCheckEOF may change the answer.
    virtual bool Eof();

private:
    TRangeBegin FRangeBegin = rbFirst;
    TRangeEnd FRangeEnd = reLast;
    int FRangeEndCount = 0;
};
