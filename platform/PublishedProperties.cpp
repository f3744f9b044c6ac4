/*
 * Reads and writes an object's published properties by name, as typed values or as text. A name
 * goes to the table from the object's publishedClass(), which is searched up the parent chain; the
 * PropertyInfo found there gives the kind to check and the accessor to call. A typed call on a
 * property of another kind throws PropertyError. Writes check for a setter first and then hand the
 * setter call to the object's writeProperty, which can act around it. The text functions switch on
 * the kind instead, and share the set and float conversions with outside callers.
 */
#include "platform/PublishedProperties.h"

#include "platform/Colors.h"
#include "platform/internal/PlatformText.h"
#include "resources/vx_const_model.h"

#include <QByteArray>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <sstream>
#include <strings.h>

namespace vexlin {

namespace {

// The sizes are compared first because strncasecmp gets only one length; without that, "Font"
// would match the start of "FontSize". The length also matters because a string_view need not end
// in a null character.
bool sameText(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Being [[noreturn]], it lets callers use a pointer or optional straight after their check, with
// no else branch.
[[noreturn]] void fail(const char *pattern, std::initializer_list<std::string> args)
{
    throw PropertyError(internal::fillText(pattern, args));
}

// The reference points into the class's table, not into the object, so it stays valid as long as
// that table does.
const PropertyInfo &require(const PublishedObject &object, std::string_view name)
{
    const PropertyInfo *info = findProperty(object, name);
    if (!info)
        fail(vx_const::snosuchproperty, {std::string(name)});
    return *info;
}

// These four kinds share getOrdinal and setOrdinal; isReadOnly() groups them the same way, so a
// new ordinal kind has to be added in both places.
bool isOrdinalKind(PropertyKind kind)
{
    return kind == PropertyKind::Integer || kind == PropertyKind::Colour
        || kind == PropertyKind::Enumeration || kind == PropertyKind::Set;
}

// The caller passes the test result because each kind has its own setter; calling an empty
// std::function would throw std::bad_function_call instead of a PropertyError.
void requireWritable(const PropertyInfo &info, bool hasSetter)
{
    if (!hasSetter)
        fail(vx_const::sreadonlyproperty, {info.name});
}

// Accepts a "$" prefix for hexadecimal besides the C notations that base 0 allows, so "$1F",
// "0x1F" and "31" all give 31. Blank text, stray characters and values that do not fit give
// nullopt.
std::optional<std::int64_t> parseInteger(std::string_view text)
{
    text = trimmed(text);
    if (text.empty())
        return std::nullopt;
    bool ok = false;
    qlonglong value = 0;
    QByteArray bytes(text.data(), qsizetype(text.size()));
    // Qt does not know the "$" prefix, so it is cut off and base 16 is given outright. With a
    // minus sign two characters go and the result is negated: "-$10" gives -16.
    if (bytes.startsWith('$'))
        value = bytes.mid(1).toLongLong(&ok, 16);
    else if (bytes.startsWith("-$"))
        value = -bytes.mid(2).toLongLong(&ok, 16);
    else
        value = bytes.toLongLong(&ok, 0);
    if (!ok)
        return std::nullopt;
    return std::int64_t(value);
}

} // namespace

// A linear search, so if two elements had the same name the lower ordinal would win.
std::optional<int> EnumInfo::ordinalOf(std::string_view name) const
{
    for (std::size_t i = 0; i < names.size(); ++i)
        if (sameText(names[i], name))
            return int(i);
    return std::nullopt;
}

// The ordinal is compared in 64 bits before it is narrowed to an index, so a large or negative
// value cannot wrap round to a valid element.
std::string EnumInfo::nameOf(std::int64_t ordinal) const
{
    if (ordinal < 0 || ordinal >= std::int64_t(names.size()))
        return {};
    return names[std::size_t(ordinal)];
}

// The order of the names matters: "False" is ordinal 0 and "True" is 1, matching a C++ bool. The
// one static instance lets tables keep a pointer to it.
const EnumInfo &booleanEnumInfo()
{
    static const EnumInfo info {"Boolean", {"False", "True"}};
    return info;
}

bool PropertyInfo::isReadOnly() const
{
    switch (kind) {
    case PropertyKind::Integer:
    case PropertyKind::Colour:
    case PropertyKind::Enumeration:
    case PropertyKind::Set:
        return !setOrdinal;
    case PropertyKind::Float:
        return !setFloat;
    case PropertyKind::String:
        return !setString;
    case PropertyKind::StringList:
        return !setStringList;
    case PropertyKind::Object:
        // There is no accessor to replace a nested object; its own properties are written through
        // the object that getObject returns.
        return true;
    }
    return true;
}

PublishedClass::PublishedClass(std::string className, const PublishedClass *parent,
                               std::vector<PropertyInfo> properties)
    : m_className(std::move(className))
    , m_parent(parent)
    , m_properties(std::move(properties))
{
}

// Starting at the most derived class makes a property that is published again hide the parent's
// version, in agreement with allProperties(). The pointer refers to an element of the table's
// vector.
const PropertyInfo *PublishedClass::findProperty(std::string_view name) const
{
    for (const PublishedClass *c = this; c; c = c->m_parent)
        for (const PropertyInfo &p : c->m_properties)
            if (sameText(p.name, name))
                return &p;
    return nullptr;
}

// Recursion puts the root class first. If the parent publishes A and B, and this class publishes B
// and C, the result is A, this class's B, then C.
std::vector<const PropertyInfo *> PublishedClass::allProperties() const
{
    std::vector<const PropertyInfo *> result;
    if (m_parent)
        result = m_parent->allProperties();
    for (const PropertyInfo &p : m_properties) {
        // A class that publishes a parent's property again replaces it in place.
        bool replaced = false;
        for (auto &existing : result)
            if (sameText(existing->name, p.name)) {
                // Overwriting the slot keeps the parent's position, so the publication order does
                // not depend on which class supplies the accessors.
                existing = &p;
                replaced = true;
            }
        if (!replaced)
            result.push_back(&p);
    }
    return result;
}

bool PublishedClass::inheritsFrom(std::string_view className) const
{
    for (const PublishedClass *c = this; c; c = c->m_parent)
        if (sameText(c->m_className, className))
            return true;
    return false;
}

const PropertyInfo *findProperty(const PublishedObject &object, std::string_view name)
{
    return object.publishedClass().findProperty(name);
}

bool hasProperty(const PublishedObject &object, std::string_view name)
{
    return findProperty(object, name) != nullptr;
}

// The getter is called without a check, so a table entry must have the getter that fits its kind.
std::int64_t ordinalProperty(const PublishedObject &object, std::string_view name)
{
    const PropertyInfo &info = require(object, name);
    if (!isOrdinalKind(info.kind))
        fail(vx_const::swrongpropertykind, {info.name});
    return info.getOrdinal(object);
}

void setOrdinalProperty(PublishedObject &object, std::string_view name, std::int64_t value)
{
    const PropertyInfo &info = require(object, name);
    if (!isOrdinalKind(info.kind))
        fail(vx_const::swrongpropertykind, {info.name});
    requireWritable(info, bool(info.setOrdinal));
    // An enumeration value must name an element: for Boolean 0 and 1 pass, while -1 and 2 throw.
    // The test comes before writeProperty, so the object hears nothing of a rejected value.
    if (info.kind == PropertyKind::Enumeration
        && (value < 0 || value >= std::int64_t(info.enumInfo->names.size())))
        fail(vx_const::sinvalidpropertyvalue, {std::to_string(value), info.name});
    // The lambda holds references to this call's arguments, so an override of writeProperty must
    // run it before returning and must not keep it for later.
    object.writeProperty(info, [&] { info.setOrdinal(object, value); });
}

double floatProperty(const PublishedObject &object, std::string_view name)
{
    const PropertyInfo &info = require(object, name);
    if (info.kind != PropertyKind::Float)
        fail(vx_const::swrongpropertykind, {info.name});
    return info.getFloat(object);
}

void setFloatProperty(PublishedObject &object, std::string_view name, double value)
{
    const PropertyInfo &info = require(object, name);
    if (info.kind != PropertyKind::Float)
        fail(vx_const::swrongpropertykind, {info.name});
    requireWritable(info, bool(info.setFloat));
    object.writeProperty(info, [&] { info.setFloat(object, value); });
}

std::string stringProperty(const PublishedObject &object, std::string_view name)
{
    const PropertyInfo &info = require(object, name);
    if (info.kind != PropertyKind::String)
        fail(vx_const::swrongpropertykind, {info.name});
    return info.getString(object);
}

void setStringProperty(PublishedObject &object, std::string_view name, const std::string &value)
{
    const PropertyInfo &info = require(object, name);
    if (info.kind != PropertyKind::String)
        fail(vx_const::swrongpropertykind, {info.name});
    requireWritable(info, bool(info.setString));
    object.writeProperty(info, [&] { info.setString(object, value); });
}

StringList stringListProperty(const PublishedObject &object, std::string_view name)
{
    const PropertyInfo &info = require(object, name);
    if (info.kind != PropertyKind::StringList)
        fail(vx_const::swrongpropertykind, {info.name});
    return info.getStringList(object);
}

void setStringListProperty(PublishedObject &object, std::string_view name, const StringList &value)
{
    const PropertyInfo &info = require(object, name);
    if (info.kind != PropertyKind::StringList)
        fail(vx_const::swrongpropertykind, {info.name});
    requireWritable(info, bool(info.setStringList));
    object.writeProperty(info, [&] { info.setStringList(object, value); });
}

PublishedObject *objectProperty(const PublishedObject &object, std::string_view name)
{
    const PropertyInfo &info = require(object, name);
    if (info.kind != PropertyKind::Object)
        fail(vx_const::swrongpropertykind, {info.name});
    return info.getObject(object);
}

// Names appear in element order: with elements A, B and C, bits 5 (binary 101) give "A,C". Bits
// without an element are left out, and an empty set gives empty text.
std::string setToText(const EnumInfo &element, std::int64_t bits)
{
    std::string text;
    // The limit of 63 keeps the shifted 1 out of the sign bit of the 64-bit value.
    for (std::size_t i = 0; i < element.names.size() && i < 63; ++i) {
        if ((bits & (std::int64_t(1) << i)) == 0)
            continue;
        if (!text.empty())
            text += ',';
        text += element.names[i];
    }
    return text;
}

// The reverse of setToText: "[A, C]" gives 1 | 4 = 5. Blank text or "[]" gives 0, and a repeated
// name sets the same bit again.
std::int64_t textToSet(const EnumInfo &element, std::string_view text)
{
    text = trimmed(text);
    if (!text.empty() && text.front() == '[')
        text.remove_prefix(1);
    if (!text.empty() && text.back() == ']')
        text.remove_suffix(1);
    std::int64_t bits = 0;
    // Testing what remains lets a trailing comma pass, as in "A,". An empty item in the middle, as
    // in "A,,C", matches no element and throws.
    while (!trimmed(text).empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = trimmed(text.substr(0, comma));
        const auto ordinal = element.ordinalOf(item);
        if (!ordinal)
            fail(vx_const::sunknownenum, {std::string(item)});
        bits |= std::int64_t(1) << *ordinal;
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    return bits;
}

std::string floatToText(double value)
{
    // Infinities and NaN get fixed names here, because what a stream prints for them depends on
    // the library.
    if (!std::isfinite(value))
        return std::isnan(value) ? "NAN" : (value > 0 ? "INF" : "-INF");
    std::ostringstream out;
    out.imbue(std::locale::classic());
    // Fifteen digits hide binary rounding noise: 0.1 + 0.2 is written as "0.3". Large values
    // switch to an exponent, so 1e15 becomes "1e+15".
    out.precision(15);
    out << value;
    return out.str();
}

std::optional<double> textToFloat(std::string_view text)
{
    text = trimmed(text);
    if (text.empty())
        return std::nullopt;
    std::istringstream in {std::string(text)};
    in.imbue(std::locale::classic());
    double value = 0;
    in >> value;
    // Reaching the end proves that the whole text was used: "1.5" passes, while "1.5 mm" and "1,5"
    // leave characters behind and give nullopt.
    if (in.fail() || !in.eof())
        return std::nullopt;
    return value;
}

std::string propertyText(const PublishedObject &object, std::string_view name)
{
    // Uses findProperty and not require(), since an absent name is answered with text here and not
    // with an exception.
    const PropertyInfo *info = findProperty(object, name);
    if (!info)
        return vx_const::spropertynotfound;
    switch (info->kind) {
    case PropertyKind::Integer:
        return std::to_string(info->getOrdinal(object));
    case PropertyKind::Colour:
        return colorToString(TColor(info->getOrdinal(object)));
    case PropertyKind::Enumeration:
        // An ordinal outside the enumeration reads as empty text. Enumerations and sets need
        // enumInfo in their table entry, as it is dereferenced unchecked.
        return info->enumInfo->nameOf(info->getOrdinal(object));
    case PropertyKind::Set:
        return setToText(*info->enumInfo, info->getOrdinal(object));
    case PropertyKind::Float:
        return floatToText(info->getFloat(object));
    case PropertyKind::String:
        return info->getString(object);
    case PropertyKind::StringList:
        return joinLines(info->getStringList(object));
    case PropertyKind::Object:
        return internal::fillText(vx_const::spropertyobject, {info->typeName});
    }
    return vx_const::spropertynotfound;
}

namespace {

// Parses the text for the property's kind before calling the setter, so text that does not parse
// throws and leaves the property untouched. Setters are called unchecked; setPropertyText has
// already turned away read-only properties.
void writeText(PublishedObject &object, const PropertyInfo &info, std::string_view text)
{
    switch (info.kind) {
    case PropertyKind::Integer: {
        const auto value = parseInteger(text);
        if (!value)
            fail(vx_const::sinvalidpropertyvalue, {std::string(text), info.name});
        info.setOrdinal(object, *value);
        return;
    }
    case PropertyKind::Colour: {
        const auto value = stringToColor(text);
        if (!value)
            fail(vx_const::sinvalidpropertyvalue, {std::string(text), info.name});
        info.setOrdinal(object, *value);
        return;
    }
    case PropertyKind::Enumeration: {
        const auto ordinal = info.enumInfo->ordinalOf(trimmed(text));
        if (!ordinal)
            fail(vx_const::sunknownenum, {std::string(text)});
        info.setOrdinal(object, *ordinal);
        return;
    }
    case PropertyKind::Set:
        info.setOrdinal(object, textToSet(*info.enumInfo, text));
        return;
    case PropertyKind::Float: {
        const auto value = textToFloat(text);
        if (!value)
            fail(vx_const::sinvalidpropertyvalue, {std::string(text), info.name});
        info.setFloat(object, *value);
        return;
    }
    case PropertyKind::String:
        info.setString(object, std::string(text));
        return;
    case PropertyKind::StringList:
        info.setStringList(object, splitLines(text));
        return;
    case PropertyKind::Object:
        return;
    }
}

} // namespace

void setPropertyText(PublishedObject &object, std::string_view name, std::string_view text)
{
    const PropertyInfo &info = require(object, name);
    // This must come before the read-only test: isReadOnly() is true for objects, so the other
    // order would throw where the write is meant to be ignored.
    if (info.kind == PropertyKind::Object)
        return;
    if (info.isReadOnly())
        fail(vx_const::sreadonlyproperty, {info.name});
    // Parsing happens inside the callback, so an override of writeProperty can see a PropertyError
    // come out of write() and should report a change only after it returns.
    object.writeProperty(info, [&] { writeText(object, info, text); });
}

} // namespace vexlin
