#pragma once

#include "platform/Exception.h"
#include "platform/StringList.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vexlin {

// Reading and writing published properties by name: the one mechanism shared by the template
// reader and writer, the script interpreter and name resolution. Each class that publishes
// properties owns one PublishedClass (a static table built on first use) that lists its own
// properties and points to its parent's table; lookups walk the chain and compare names without
// regard to case. Objects stay plain C++ objects (owned through std::unique_ptr); only the
// tables are shared.

enum class PropertyKind : std::uint8_t {
    Integer, // 32- or 64-bit integer; the value is the ordinal
    Colour, // a TColor; reads and writes through the colour name table
    Enumeration, // ordinal of an EnumInfo element (Booleans are the enumeration "Boolean")
    Set, // bit i set = element i of the EnumInfo present
    Float,
    String, // UTF-8
    StringList,
    Object, // a nested published object (margins, font, picture)
};

// The names of an enumeration type, element i having ordinal i.
struct EnumInfo
{
    std::string typeName;
    std::vector<std::string> names;

    std::optional<int> ordinalOf(std::string_view name) const; // case-insensitive
    std::string nameOf(std::int64_t ordinal) const; // empty when out of range
};

// The Boolean enumeration: "False", "True".
const EnumInfo &booleanEnumInfo();

class PublishedClass;

// Anything with published properties.
class PublishedObject
{
public:
    virtual ~PublishedObject() = default;
    virtual const PublishedClass &publishedClass() const = 0;
};

// One published property: its name, kind, type name and accessors. Accessors not matching the
// kind stay empty; a property without a setter is read-only.
struct PropertyInfo
{
    std::string name;
    PropertyKind kind = PropertyKind::Integer;
    std::string typeName; // "Integer", "TGraphicsColor", "Boolean", "TksBandType", ...
    const EnumInfo *enumInfo = nullptr; // enumerations and sets (the element type)

    std::function<std::int64_t(const PublishedObject &)> getOrdinal;
    std::function<void(PublishedObject &, std::int64_t)> setOrdinal;
    std::function<double(const PublishedObject &)> getFloat;
    std::function<void(PublishedObject &, double)> setFloat;
    std::function<std::string(const PublishedObject &)> getString;
    std::function<void(PublishedObject &, const std::string &)> setString;
    std::function<StringList(const PublishedObject &)> getStringList;
    std::function<void(PublishedObject &, const StringList &)> setStringList;
    std::function<PublishedObject *(const PublishedObject &)> getObject;

    bool isReadOnly() const;
};

// The property table of one class.
class PublishedClass
{
public:
    PublishedClass(std::string className, const PublishedClass *parent,
                   std::vector<PropertyInfo> properties);

    const std::string &className() const { return m_className; }

    const PublishedClass *parent() const { return m_parent; }

    // Own properties first, then the parent's; case-insensitive. nullptr when absent.
    const PropertyInfo *findProperty(std::string_view name) const;
    // Every property in publication order, the root class's first.
    std::vector<const PropertyInfo *> allProperties() const;
    bool inheritsFrom(std::string_view className) const; // case-insensitive, self included

private:
    std::string m_className;
    const PublishedClass *m_parent;
    std::vector<PropertyInfo> m_properties;
};

// Typed builders for a class's table: PropertyTable<TksView>().floatProperty("Left", ...).
template <class T> class PropertyTable
{
public:
    template <class Get, class Set>
    PropertyTable &integer(std::string name, Get get, Set set, std::string typeName = "Integer")
    {
        return add(ordinal(std::move(name), PropertyKind::Integer, std::move(typeName), nullptr,
                           get, set));
    }

    template <class Get, class Set> PropertyTable &colour(std::string name, Get get, Set set)
    {
        return add(
            ordinal(std::move(name), PropertyKind::Colour, "TGraphicsColor", nullptr, get, set));
    }

    template <class Get, class Set>
    PropertyTable &enumeration(std::string name, const EnumInfo &info, Get get, Set set)
    {
        return add(
            ordinal(std::move(name), PropertyKind::Enumeration, info.typeName, &info, get, set));
    }

    template <class Get, class Set> PropertyTable &boolean(std::string name, Get get, Set set)
    {
        return enumeration(std::move(name), booleanEnumInfo(), get, set);
    }

    template <class Get, class Set>
    PropertyTable &set(std::string name, const EnumInfo &element, std::string typeName, Get get,
                       Set set)
    {
        return add(
            ordinal(std::move(name), PropertyKind::Set, std::move(typeName), &element, get, set));
    }

    template <class Get, class Set> PropertyTable &floating(std::string name, Get get, Set set)
    {
        PropertyInfo p = base(std::move(name), PropertyKind::Float, "Double", nullptr);
        p.getFloat = [get](const PublishedObject &o) { return double(get(cast(o))); };
        if constexpr (!std::is_same_v<Set, std::nullptr_t>)
            p.setFloat = [set](PublishedObject &o, double v) { set(cast(o), v); };
        return add(std::move(p));
    }

    template <class Get, class Set> PropertyTable &string(std::string name, Get get, Set set)
    {
        PropertyInfo p = base(std::move(name), PropertyKind::String, "String", nullptr);
        p.getString = [get](const PublishedObject &o) { return std::string(get(cast(o))); };
        if constexpr (!std::is_same_v<Set, std::nullptr_t>)
            p.setString = [set](PublishedObject &o, const std::string &v) { set(cast(o), v); };
        return add(std::move(p));
    }

    template <class Get, class Set>
    PropertyTable &stringList(std::string name, std::string typeName, Get get, Set set)
    {
        PropertyInfo p =
            base(std::move(name), PropertyKind::StringList, std::move(typeName), nullptr);
        p.getStringList = [get](const PublishedObject &o) { return StringList(get(cast(o))); };
        if constexpr (!std::is_same_v<Set, std::nullptr_t>)
            p.setStringList = [set](PublishedObject &o, const StringList &v) { set(cast(o), v); };
        return add(std::move(p));
    }

    template <class Get> PropertyTable &object(std::string name, std::string typeName, Get get)
    {
        PropertyInfo p = base(std::move(name), PropertyKind::Object, std::move(typeName), nullptr);
        p.getObject = [get](const PublishedObject &o) -> PublishedObject * {
            return get(const_cast<T &>(cast(o)));
        };
        return add(std::move(p));
    }

    std::vector<PropertyInfo> take() { return std::move(m_properties); }

private:
    static const T &cast(const PublishedObject &o) { return static_cast<const T &>(o); }

    static T &cast(PublishedObject &o) { return static_cast<T &>(o); }

    static PropertyInfo base(std::string name, PropertyKind kind, std::string typeName,
                             const EnumInfo *info)
    {
        PropertyInfo p;
        p.name = std::move(name);
        p.kind = kind;
        p.typeName = std::move(typeName);
        p.enumInfo = info;
        return p;
    }

    template <class Get, class Set>
    static PropertyInfo ordinal(std::string name, PropertyKind kind, std::string typeName,
                                const EnumInfo *info, Get get, Set set)
    {
        PropertyInfo p = base(std::move(name), kind, std::move(typeName), info);
        p.getOrdinal = [get](const PublishedObject &o) { return std::int64_t(get(cast(o))); };
        if constexpr (!std::is_same_v<Set, std::nullptr_t>)
            p.setOrdinal = [set](PublishedObject &o, std::int64_t v) { set(cast(o), v); };
        return p;
    }

    PropertyTable &add(PropertyInfo p)
    {
        m_properties.push_back(std::move(p));
        return *this;
    }

    std::vector<PropertyInfo> m_properties;
};

// The error of every failed property access ("Unknown enumeration value: ...", a read-only
// property written, a text that is no number for a numeric property).
class PropertyError : public Exception
{
public:
    using Exception::Exception;
};

// Lookup. nullptr when the object has no such published property.
const PropertyInfo *findProperty(const PublishedObject &object, std::string_view name);
bool hasProperty(const PublishedObject &object, std::string_view name);

// Typed access; each throws PropertyError when the property is absent, read-only or of another
// kind. Ordinal access serves integers, colours, enumerations (Booleans) and sets.
std::int64_t ordinalProperty(const PublishedObject &object, std::string_view name);
void setOrdinalProperty(PublishedObject &object, std::string_view name, std::int64_t value);
double floatProperty(const PublishedObject &object, std::string_view name);
void setFloatProperty(PublishedObject &object, std::string_view name, double value);
std::string stringProperty(const PublishedObject &object, std::string_view name);
void setStringProperty(PublishedObject &object, std::string_view name, const std::string &value);
StringList stringListProperty(const PublishedObject &object, std::string_view name);
void setStringListProperty(PublishedObject &object, std::string_view name, const StringList &value);
PublishedObject *objectProperty(const PublishedObject &object, std::string_view name);

// The text form every kind has in templates: integers in decimal, colours by name (else
// "$00BBGGRR"), enumerations by element name, sets as names joined by "," without brackets,
// floats with "." whatever the locale (1.0 is "1"), string lists as their lines joined by line
// breaks. An absent property reads as "??"; an object property as "Object "%s" not implemented".
std::string propertyText(const PublishedObject &object, std::string_view name);
// The reverse. Throws PropertyError for an absent or read-only property, an unknown enumeration
// name (also an empty one) and a number that does not parse; an object property is ignored.
void setPropertyText(PublishedObject &object, std::string_view name, std::string_view text);

// Set and float text conversions, shared with the readers that store sets and floats by hand.
std::string setToText(const EnumInfo &element, std::int64_t bits);
std::int64_t textToSet(const EnumInfo &element, std::string_view text); // brackets optional
std::string floatToText(double value); // "." separator, 15 significant digits, no trailing zeros
std::optional<double> textToFloat(std::string_view text); // "." separator

} // namespace vexlin
