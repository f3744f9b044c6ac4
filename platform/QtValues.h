#pragma once

#include "platform/DataField.h"
#include "platform/Variant.h"

#include <QMetaType>
#include <QVariant>

namespace vexlin {

// Qt's values as the datasets hand them to the engine, and back: what a Qt SQL result or an item
// model holds becomes a Variant of the matching kind (numbers stay numbers, dates become the
// day count from 1899-12-30, bytes and pictures become blobs), and a field gets the type its
// values have.

// The field type for values of a Qt type; text for any type without a closer match.
FieldType fieldTypeOf(const QMetaType &type);

// An invalid or null value is Null. QImage and QPixmap become PNG bytes, which picture views
// show; any other type without a closer match gives its text.
Variant fromQVariant(const QVariant &value);

// The Qt value for a bound query parameter.
QVariant toQVariant(const Variant &value);

} // namespace vexlin
