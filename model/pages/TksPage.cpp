/*
 * Keeps a template page's ordered object list, settles its paper with the printer wrapper and
 * reads its record from binary templates. A list entry pairs a pointer for access with an owning
 * pointer that may be empty, so owned and merely listed objects share one order and one set of
 * searches. Paper passes through ApplyPaper, where the printer's answer replaces the request. The
 * page's position is not stored here but looked up in ksCurrentReport when asked for.
 */
#include "model/pages/TksPage.h"

#include "device/TksPrinter.h"
#include "model/TksGlobals.h"
#include "model/TksReportDocument.h"
#include "model/internal/ModelStreamChecks.h"
#include "model/internal/ModelText.h"
#include "model/pages/TksPages.h"
#include "platform/MemoryStream.h"
#include "platform/NameCompare.h"
#include "resources/vx_const_model.h"

namespace {

// Versions at which the page record changes shape: below 23, six extra bytes follow the
// orientation; from 24, one more 32-bit word follows the column gap; from 25, the layout order
// follows that word.
constexpr int kVersionCountedStrings = 23;
constexpr int kVersionReservedWord = 24;
constexpr int kVersionLayoutOrder = 25;
constexpr int kLegacyReservedBytes = 6;

bool SameText(std::string_view a, std::string_view b)
{
    return vexlin::sameName(a, b);
}

} // namespace

TksPage::TksPage()
    : TksObject(nullptr)
{
    FBaseName = "Page";
}

TksPage::~TksPage()
{
    Clear();
}

const vexlin::PublishedClass &TksPage::StaticPublishedClass()
{
    // Built once, on the first call, and shared by all pages. Writing PageIndex through this table
    // moves the page within the current report.
    static const vexlin::PublishedClass info(
        "TksPage", &TksObject::StaticPublishedClass(),
        vexlin::PropertyTable<TksPage>()
            .integer(
                "Width", [](const TksPage &p) { return p.Width(); },
                [](TksPage &p, std::int64_t v) { p.SetWidth(int(v)); })
            .integer(
                "Height", [](const TksPage &p) { return p.Height(); },
                [](TksPage &p, std::int64_t v) { p.SetHeight(int(v)); })
            .stringList(
                "Script", "TksScriptStrings", [](const TksPage &p) { return p.Script; },
                [](TksPage &p, const vexlin::StringList &lines) { p.Script = lines; })
            .integer(
                "PageIndex", [](const TksPage &p) { return p.PageIndex(); },
                [](TksPage &p, std::int64_t v) { p.SetPageIndex(int(v)); })
            .take());
    return info;
}

const vexlin::PublishedClass &TksPage::publishedClass() const
{
    return StaticPublishedClass();
}

void TksPage::ApplyPaper(int paperCode, int width, int height, TPrinterOrientation orientation)
{
    if (!ksPrinter) {
        // Without the report core there is no printer wrapper to settle the paper: keep it as
        // asked.
        PgSize = paperCode;
        FPixelWidth = width;
        FPixelHeight = height;
        Orientation = orientation;
        return;
    }
    ksPrinter->AdoptPaper(paperCode, width, height, orientation);
    // Must follow AdoptPaper: read earlier, the geometry and the getters below would describe the
    // paper the shared wrapper held before this page.
    ksPrinter->FillGeometry(FPrinterInfo);
    PgSize = ksPrinter->PaperCode();
    FPixelWidth = ksPrinter->PaperWidth();
    FPixelHeight = ksPrinter->PaperHeight();
    Orientation = ksPrinter->Orientation();
}

void TksPage::FinishLoading()
{
    // The size is read again on each round, so the loop stays valid if an object's FinishLoading
    // adds entries to this page; those are then finished too.
    for (std::size_t i = 0; i < FObjects.size(); ++i)
        FObjects[i].Object->FinishLoading();
}

TksObject &TksPage::AddObject(std::unique_ptr<TksObject> object)
{
    Q_ASSERT_X(object, "TksPage::AddObject", "no object");
    object->FOwnerPage = this;
    // Taken before the move below, because the object pointer is already empty when the second
    // half of the entry is filled.
    TksObject &added = *object;
    FObjects.push_back({std::move(object), &added});
    return added;
}

TksObject &TksPage::AddObjectOwnedElsewhere(TksObject &object)
{
    object.FOwnerPage = this;
    object.FOptionBits |= ksOptionNotOwned;
    // The empty owning half, not the option bit, is what keeps Clear from freeing this object.
    FObjects.push_back({nullptr, &object});
    return object;
}

std::unique_ptr<TksObject> TksPage::TakeObject(TksObject &object)
{
    const int index = IndexOfObject(object);
    if (index < 0)
        return nullptr;
    // Ownership leaves the entry before the erase, which would otherwise destroy the object. A
    // null result can mean absent or not owned; IndexOfObject tells the two apart.
    std::unique_ptr<TksObject> taken = std::move(FObjects[std::size_t(index)].Owned);
    FObjects.erase(FObjects.begin() + index);
    return taken;
}

void TksPage::Clear()
{
    // When called from the destructor, this frees the owned objects while the page's other members
    // still exist.
    FObjects.clear();
}

TksObject &TksPage::Object(int index) const
{
    Q_ASSERT_X(index >= 0 && index < ObjectCount(), "TksPage::Object", "index out of range");
    return *FObjects[std::size_t(index)].Object;
}

int TksPage::IndexOfObject(const TksObject &object) const
{
    for (std::size_t i = 0; i < FObjects.size(); ++i)
        if (FObjects[i].Object == &object)
            return int(i);
    return -1;
}

void TksPage::MoveObject(int fromIndex, int toIndex)
{
    if (fromIndex < 0 || fromIndex >= ObjectCount() || toIndex < 0 || toIndex >= ObjectCount()
        || fromIndex == toIndex)
        return;
    // toIndex counts positions after the removal. With A B C D, moving 0 to 2 first leaves B C D
    // and then gives B C A D.
    TksObjectEntry entry = std::move(FObjects[std::size_t(fromIndex)]);
    FObjects.erase(FObjects.begin() + fromIndex);
    FObjects.insert(FObjects.begin() + toIndex, std::move(entry));
}

TksObject *TksPage::FindObjectByName(std::string_view name)
{
    if (SameText(Name(), name))
        return this;
    for (const TksObjectEntry &entry : FObjects)
        if (SameText(entry.Object->Name(), name))
            return entry.Object;
    return nullptr;
}

TksObject *TksPage::FindRuntimeObjectByName(std::string_view name)
{
    if (SameText(Name(), name))
        return this;
    // Objects added through AddObject live in the other list and are not found here.
    for (auto &object : FRuntimeObjects)
        if (SameText(object->Name(), name))
            return object.get();
    return nullptr;
}

int TksPage::PageIndex() const
{
    if (!ksCurrentReport)
        return -1;
    return ksCurrentReport->Pages().IndexOf(*this);
}

void TksPage::SetPageIndex(int value)
{
    const int current = PageIndex();
    // current is negative without a current report, or when this page is not in it. Testing it
    // first also guards the use of ksCurrentReport in the same condition.
    if (current < 0 || value < 0 || value >= ksCurrentReport->Pages().Count() || value == current)
        return;
    ksCurrentReport->Pages().Move(current, value);
}

void TksPage::LoadFromStream(vexlin::MemoryStream &stream)
{
    // ksVersion must already hold the version of this stream. Values go into locals in stored
    // order, and the page is changed only after the last check, so a refused value leaves its
    // settings as they were.
    const int version = ksVersion;
    const std::int32_t paperCode = stream.readInt32();
    const std::int32_t width = stream.readInt32();
    const std::int32_t height = stream.readInt32();
    TRect margins;
    margins.Left = stream.readInt32();
    margins.Top = stream.readInt32();
    margins.Right = stream.readInt32();
    margins.Bottom = stream.readInt32();
    const std::uint8_t orientation = stream.readByte();
    if (orientation > poReversePortrait)
        model_internal::ThrowIndexOutOfBounds(orientation);
    // Without this skip, every later field of an older record would be read from the wrong offset.
    if (version < kVersionCountedStrings)
        stream.skip(kLegacyReservedBytes);
    const bool printToPrevPage = stream.readWord() != 0;
    const bool useMargins = stream.readWord() != 0;
    const std::int32_t colCount = stream.readInt32();
    // The page engine divides the printable width by the column count.
    if (colCount < 1)
        model_internal::ThrowIndexOutOfBounds(colCount);
    const std::int32_t colGap = stream.readInt32();
    // Read only to move past it.
    if (version >= kVersionReservedWord)
        stream.readInt32();
    std::int32_t layoutOrder = loColumns;
    // Older records keep loColumns. A version 24 record thus has the extra word but no layout
    // order, while version 25 has both.
    if (version >= kVersionLayoutOrder) {
        layoutOrder = stream.readInt32();
        if (layoutOrder != loColumns && layoutOrder != loRows)
            model_internal::ThrowIndexOutOfBounds(layoutOrder);
    }
    Margins.SetRect(margins);
    PrintToPrevPage = printToPrevPage;
    UseMargins = useMargins;
    ColCount = colCount;
    ColGap = colGap;
    LayoutOrder = TLayoutOrder(layoutOrder);
    ApplyPaper(paperCode, width, height, TPrinterOrientation(orientation));
}
