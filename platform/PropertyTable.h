/*
 * Collects the published properties of class T as PropertyInfo entries, built from getters and
 * setters written against T itself. Each builder wraps these callables in lambdas that take a
 * PublishedObject, cast it back to T and convert the value to the type shared by the kind. The
 * builders return the table so that calls can be chained, and take() ends the chain by moving the
 * list out. Passing nullptr as setter makes a property read-only.
 */
#pragma once

#include "platform/PropertyTypes.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace vexlin {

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

    // The entry keeps the address of info, not a copy, so the EnumInfo must outlive the table; a
    // static object does.
    template <class Get, class Set>
    PropertyTable &enumeration(std::string name, const EnumInfo &info, Get get, Set set)
    {
        return add(
            ordinal(std::move(name), PropertyKind::Enumeration, info.typeName, &info, get, set));
    }

    // The getter's false and true become ordinals 0 and 1, matching the order of names in
    // booleanEnumInfo().
    template <class Get, class Set> PropertyTable &boolean(std::string name, Get get, Set set)
    {
        return enumeration(std::move(name), booleanEnumInfo(), get, set);
    }

    // Getter and setter exchange a bit mask: 5 means that elements 0 and 2 are present. The type
    // name is passed separately, since element describes the members, not the set.
    template <class Get, class Set>
    PropertyTable &set(std::string name, const EnumInfo &element, std::string typeName, Get get,
                       Set set)
    {
        return add(
            ordinal(std::move(name), PropertyKind::Set, std::move(typeName), &element, get, set));
    }

    // typeName "TDateTime" marks a date-time (days since 1899-12-30): the report language reads
    // it as a date.
    template <class Get, class Set>
    PropertyTable &floating(std::string name, Get get, Set set, std::string typeName = "Double")
    {
        PropertyInfo p = base(std::move(name), PropertyKind::Float, std::move(typeName), nullptr);
        p.getFloat = [get](const PublishedObject &o) { return double(get(cast(o))); };
        // The test must be made at compile time: for a nullptr setter the call inside the lambda
        // would not compile.
        if constexpr (!std::is_same_v<Set, std::nullptr_t>)
            p.setFloat = [set](PublishedObject &o, double v) { set(cast(o), v); };
        return add(std::move(p));
    }

    template <class Get, class Set> PropertyTable &string(std::string name, Get get, Set set)
    {
        PropertyInfo p = base(std::move(name), PropertyKind::String, "String", nullptr);
        // The explicit conversion lets a getter return a reference, a view or a literal; the
        // caller receives its own string.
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
        // The accessor takes a const object but hands out a modifiable nested one, so the const is
        // cast away before the getter runs. There is no setter: a nested object is changed through
        // its own properties.
        p.getObject = [get](const PublishedObject &o) -> PublishedObject * {
            return get(const_cast<T &>(cast(o)));
        };
        return add(std::move(p));
    }

    // Leaves the table without its entries, so it belongs last in the chain.
    std::vector<PropertyInfo> take() { return std::move(m_properties); }

private:
    // The casts are unchecked, so a table may only serve objects that are a T or derive from it.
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
        // The functional cast also accepts scoped enumerations. The setter gets the plain 64-bit
        // value and has to convert it back itself.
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

} // namespace vexlin
