// The object side of the name resolver: published and extra properties of report objects.
#include "model/TksGlobals.h"
#include "model/pages/TksPage.h"
#include "model/views/TksBandView.h"
#include "model/views/TksMemoView.h"
#include "platform/PublishedProperties.h"
#include "platform/Variant.h"
#include "script/TksNameResolver.h"
#include "script/internal/LanguageText.h"

#include <cctype>
#include <iterator>

using vexlin::Variant;

using vexlin::language::SameAscii;

namespace {

// The position found is the number used by the switch in ReadObjectProperty and by the
// interpreter's ExtraProperty enum, so "FontSize" gives 2. Reordering the names means changing
// both of those as well. Unknown names give -1.
int ExtraPropertyIndex(std::string_view name)
{
    for (int i = 0; i < int(std::size(TksScriptInterpreter::kExtraProperties)); ++i) {
        if (SameAscii(name, TksScriptInterpreter::kExtraProperties[i]))
            return i;
    }
    return -1;
}

} // namespace

// The target must hold an object, as it is dereferenced unchecked; the empty target that
// FindObjectProperty returns on failure must not be passed in. When the result is false, value is
// left as it was.
bool TksNameResolver::ReadObjectProperty(const TksScriptInterpreter::PropertyTarget &target,
                                         Variant &value) const
{
    const TksObject &object = *target.object;
    // A published property settles the matter: if its kind cannot be read, the extra properties
    // are not tried.
    if (const vexlin::PropertyInfo *property = target.property) {
        switch (property->kind) {
        case vexlin::PropertyKind::Integer:
        case vexlin::PropertyKind::Colour:
            value = Variant((long long)property->getOrdinal(object));
            return true;
        case vexlin::PropertyKind::Enumeration: {
            const std::int64_t ordinal = property->getOrdinal(object);
            // Booleans read as the numbers 0 and 1, so they can be used in arithmetic and
            // conditions. Other enumerations read as the element name, or as the ordinal in digits
            // when there is no enumInfo.
            if (property->enumInfo == &vexlin::booleanEnumInfo())
                value = Variant((long long)ordinal);
            else
                value = Variant(property->enumInfo ? property->enumInfo->nameOf(ordinal)
                                                   : std::to_string(ordinal));
            return true;
        }
        case vexlin::PropertyKind::Set:
            value = Variant(property->enumInfo ? vexlin::setToText(*property->enumInfo,
                                                                   property->getOrdinal(object))
                                               : std::to_string(property->getOrdinal(object)));
            return true;
        case vexlin::PropertyKind::Float:
            // A date (a dialog's date edit) reads as a date, so it prints and compares as one.
            value = property->typeName == "TDateTime"
                ? Variant::FromDateTime(property->getFloat(object))
                : Variant(property->getFloat(object));
            return true;
        case vexlin::PropertyKind::String:
            value = Variant(property->getString(object));
            return true;
        // Lists and nested objects have no single value to hand to an expression.
        case vexlin::PropertyKind::StringList:
        case vexlin::PropertyKind::Object:
            return false;
        }
        return false;
    }
    // Band views are shut out of the extra properties, just as WriteValue shuts them out on
    // assignment. Keep the two tests alike, or a name could be read but not written.
    if (target.extraIndex < 0 || dynamic_cast<const TksBandView *>(&object))
        return false;
    // Text comes from TksObject itself, so it is answered before the cast that limits the
    // remaining extras to memo views.
    if (target.extraIndex == 0) {
        value = Variant(object.GetText());
        return true;
    }
    const auto *memo = dynamic_cast<const TksCustomMemoView *>(&object);
    if (!memo)
        return false;
    switch (target.extraIndex) {
    case 1:
        value = Variant(memo->Font.Name);
        return true;
    case 2:
        value = Variant(memo->Font.Size);
        return true;
    case 3:
        // The style becomes a number here, and AssignExtra turns such a number back into a style.
        value = Variant(int(FontStyleToStyleWord(memo->Font.Style)));
        return true;
    case 4:
        value = Variant(int(memo->Font.Color));
        return true;
    case 5:
        value = Variant(int(memo->FAlignBits));
        return true;
    default:
        return false;
    }
}

// An object without a matching property is reported as an empty target, so the caller sees a null
// object. Use FindObjectPropertyIn where a missing object must be told from a missing property.
TksScriptInterpreter::PropertyTarget TksNameResolver::FindObjectProperty(const std::string &name)
{
    bool objectFound = false;
    TksScriptInterpreter::PropertyTarget target = FindObjectPropertyIn(name, objectFound);
    if (!target.property && target.extraIndex < 0)
        return {};
    return target;
}

// Resolves three forms: "Left" on the current view, "Memo1.Left" starting at the current page, and
// "Page1.Memo1.Left" starting at the named page. In the last, first is "Page1", objectName "Memo1"
// and propertyName "Left".
TksScriptInterpreter::PropertyTarget TksNameResolver::FindObjectPropertyIn(const std::string &name,
                                                                           bool &objectFound)
{
    TksScriptInterpreter::PropertyTarget target;
    objectFound = false;
    const size_t point = name.find('.');
    if (point == std::string::npos) {
        if (!ksCurrentView)
            return target;
        target.property = vexlin::findProperty(*ksCurrentView, name);
        // The extra names are a fallback: where an object publishes a property of the same name,
        // the published one wins.
        target.extraIndex = target.property ? -1 : ExtraPropertyIndex(name);
        // A plain name may just as well be a variable, so the view counts as found only when it
        // has such a property.
        if (target.property || target.extraIndex >= 0) {
            target.object = ksCurrentView;
            objectFound = true;
        }
        return target;
    }
    // These views point into name, so they must not be kept beyond this call; the target holds
    // none of them.
    const std::string_view whole(name);
    const std::string_view first = whole.substr(0, point);
    const std::string_view rest = whole.substr(point + 1);
    const size_t second = rest.find('.');
    TksPage *page = ksCurrentPage;
    std::string_view objectName = first;
    std::string_view propertyName = rest;
    if (second != std::string_view::npos) {
        // With two dots the first part must be a page. If it is not, the search ends here without
        // trying the current page.
        page = FIndex.FindPage(first);
        if (!page)
            return target;
        objectName = rest.substr(0, second);
        propertyName = rest.substr(second + 1);
    }
    // A run-time copy on the page wins over the report's own objects, so a script acts on the copy
    // being formed. The page may be null, and then the report alone is searched.
    TksObject *object = FIndex.FindRuntimeOrReportObject(page, objectName);
    if (!object)
        return target;
    // Set before the property is looked up, so a wrong property name on an existing object can be
    // recognised by the caller.
    objectFound = true;
    target.object = object;
    target.property = vexlin::findProperty(*object, propertyName);
    target.extraIndex = target.property ? -1 : ExtraPropertyIndex(propertyName);
    return target;
}
