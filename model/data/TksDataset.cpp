/*
 * Supplies the record counting and event calls that report datasets build on. First and Next keep
 * RecNo and then raise their event, and Eof compares RecNo with the range's count. RecNo is the
 * state they share, so a new pass has to begin with First.
 */
#include "model/data/TksDataset.h"

TksDataset::TksDataset(vexlin::Component *owner)
    : vexlin::Component(owner)
{
    FRangeBegin = rbFirst;
    FRangeEnd = reLast;
}

void TksDataset::DoCheckEOF(bool &eof)
{
    if (OnCheckEOF)
        OnCheckEOF(this, eof);
}

void TksDataset::DoFirst()
{
    if (OnFirst)
        OnFirst(this);
}

void TksDataset::DoNext()
{
    if (OnNext)
        OnNext(this);
}

void TksDataset::First()
{
    RecNo = 0;
    DoFirst();
}

void TksDataset::Next()
{
    ++RecNo;
    DoNext();
}

bool TksDataset::Eof()
{
    // RecNo is 0-based: with a count of 3, RecNo 0 to 2 give false and 3 gives true. Other range
    // ends start from false here, leaving the end to OnCheckEOF.
    bool result = FRangeEnd == reCount && RecNo >= FRangeEndCount;
    DoCheckEOF(result);
    return result;
}

const vexlin::EnumInfo &RangeBeginInfo()
{
    static const vexlin::EnumInfo info {"TRangeBegin", {"rbFirst", "rbCurrent"}};
    return info;
}

const vexlin::EnumInfo &RangeEndInfo()
{
    static const vexlin::EnumInfo info {"TRangeEnd", {"reLast", "reCurrent", "reCount"}};
    return info;
}

const vexlin::PublishedClass &TksDataset::StaticPublishedClass()
{
    static const vexlin::PublishedClass info(
        "TksDataset", nullptr,
        vexlin::PropertyTable<TksDataset>()
            .string(
                "Name", [](const TksDataset &d) { return d.name(); },
                [](TksDataset &d, const std::string &value) { d.setName(value); })
            .take());
    return info;
}

const vexlin::PublishedClass &TksDataset::publishedClass() const
{
    return StaticPublishedClass();
}
