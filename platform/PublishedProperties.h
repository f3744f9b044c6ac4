#pragma once

#include "platform/Exception.h"
#include "platform/PropertyTable.h"
#include "platform/PropertyTypes.h"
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
