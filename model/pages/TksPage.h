#pragma once

#include "device/TPrinterOrientation.h"
#include "device/TksPrinterInfo.h"
#include "model/pages/TksBandType.h"
#include "model/pages/TksRect.h"
#include "model/views/TksObject.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class TksBandState;
class TksView;

namespace vexlin {
class MemoryStream;
}

enum TLayoutOrder : std::uint8_t { loColumns = 0, loRows = 1 };

inline constexpr int ksPaperA4 = 9;
inline constexpr int ksPaperCustom = 256;

// A page of a template: owns its objects in drawing order and carries its paper settings. Width
// and Height are the paper size as the printer wrapper reports it (tenths of a millimetre with
// the virtual printer, points with a real one); objects, margins and columns are in pixels.
class TksPage : public TksObject
{
public:
    TksPage();
    ~TksPage() override;

    const vexlin::PublishedClass &publishedClass() const override;
    static const vexlin::PublishedClass &StaticPublishedClass();

    // Report pages get their paper; dialog pages their window size.
    virtual void CreateDefault() { }

    // Hands paper to the printer wrapper (AdoptPaper), fills FPrinterInfo from it and copies
    // the paper the printer settled on back into PgSize, Width, Height and Orientation.
    void ApplyPaper(int paperCode, int width, int height, TPrinterOrientation orientation);

    // The preparation of a page: a dialog page shows its window and runs its script
    // (TksPageDialog); the engine prepares and forms report pages itself, and a report page asked
    // to be formed (by an OnManualBuild handler) hands that to the installed page engine
    // (TksPageEngine). Nothing here.
    virtual void StartPreparation() { }

    virtual void EndPreparation() { }

    virtual void BindViewFields() { }

    virtual void LayOutPage() { }

    void FinishLoading() override;

    // Objects, in drawing order. Whether the page owns an object is fixed by how it was added,
    // never by a flag that may change later: AddObject takes ownership; AddObjectOwnedElsewhere
    // only lists an object whose owner frees it, and marks it ksOptionNotOwned so that files
    // and the page engine skip it. Either way the object's owner page becomes this page.
    TksObject &AddObject(std::unique_ptr<TksObject> object);
    TksObject &AddObjectOwnedElsewhere(TksObject &object);

    template <class T, class... Args> T &AddNew(Args &&...args)
    {
        auto object = std::make_unique<T>(this, std::forward<Args>(args)...);
        T &ref = *object;
        AddObject(std::move(object));
        return ref;
    }

    // Removes the object from the list; hands it back when the page owned it, else nullptr.
    std::unique_ptr<TksObject> TakeObject(TksObject &object);
    // Removes every object; the page frees those it owns.
    void Clear();

    int ObjectCount() const { return int(FObjects.size()); }

    TksObject &Object(int index) const;
    int IndexOfObject(const TksObject &object) const; // -1 when absent
    void MoveObject(int fromIndex, int toIndex);
    // The page itself when its name matches, else the first object of that name; names compare
    // without regard to case. nullptr when none.
    TksObject *FindObjectByName(std::string_view name);
    // The same over the objects created during preparation.
    TksObject *FindRuntimeObjectByName(std::string_view name);

    std::vector<std::unique_ptr<TksObject>> &RuntimeObjects() { return FRuntimeObjects; }

    // The position in the page list of ksCurrentReport; -1 without one.
    int PageIndex() const;
    void SetPageIndex(int value); // values outside 0 .. count-1 are ignored

    int Width() const { return FPixelWidth; }

    int Height() const { return FPixelHeight; }

    void SetWidth(int value) { SetPixelWidth(value); }

    void SetHeight(int value) { SetPixelHeight(value); }

    // The page-stream record of binary templates (read only; ApplyPaper runs after it).
    void LoadFromStream(vexlin::MemoryStream &stream);

    std::int32_t ColCount = 1;
    std::int32_t ColGap = 0; // pixels
    std::int32_t ColWidth = 0; // computed by the page engine; never stored
    TksRect Margins; // pixels
    TPrinterOrientation Orientation = poPortrait;
    bool PrintToPrevPage = false;
    bool UseMargins = true;
    std::int32_t FPageKind = 0; // 0 report page, 1 dialog page
    TLayoutOrder LayoutOrder = loColumns;
    std::array<TksBandState *, ksBandKindCount> FBands {}; // not owned; built by the page engine
    std::int32_t PgSize = 0; // paper code; 9 = A4, 256 = custom (Width, Height)
    TksPrinterInfo FPrinterInfo; // filled by the printer wrapper

protected:
    // One entry of the object list: Owned holds the object when the page owns it.
    struct TksObjectEntry
    {
        std::unique_ptr<TksObject> Owned;
        TksObject *Object; // never null; Owned.get() when owned
    };

    std::vector<TksObjectEntry> FObjects;
    std::vector<std::unique_ptr<TksObject>> FRuntimeObjects;
};
