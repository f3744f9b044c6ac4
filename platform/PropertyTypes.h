#pragma once

#include "platform/StringList.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The types of published-property access: kinds, enumeration names, the published object, one
// property's accessors and a class's property table. Access by name is in
// platform/PublishedProperties.h, the typed table builder in platform/PropertyTable.h.
namespace vexlin {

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
struct PropertyInfo;

// Anything with published properties.
class PublishedObject
{
public:
    virtual ~PublishedObject() = default;
    virtual const PublishedClass &publishedClass() const = 0;

    // Every write by name (the set...Property functions) runs its setter through this, so that
    // an object can tell others of the change once it has gone through; the table's setters
    // themselves stay plain.
    virtual void writeProperty(const PropertyInfo &property, const std::function<void()> &write)
    {
        write();
    }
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

} // namespace vexlin
