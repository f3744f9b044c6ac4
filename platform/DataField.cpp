/*
 * Gives access to one column of a dataset without holding a value itself. Reads and writes go to
 * the dataset with the column's index, and the dataset picks the record they concern. On a write
 * the dataset calls back into convertForStorage, which brings the value to the form of the
 * declared type; rows being loaded pass through the same conversion.
 */
#include "platform/DataField.h"

#include "platform/DataSet.h"
#include "platform/Exception.h"

#include <QIODevice>

namespace vexlin {

namespace {

// Cuts UTF-8 text after `limit` code points.
std::string truncateCodePoints(std::string text, int limit)
{
    // Counts bytes that start a code point; continuation bytes have the top bits 10. With limit 2,
    // the bytes 61 C3 A9 62 ("aéb") reach count 3 at index 3, so the first three bytes stay and no
    // character is split.
    int count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool leadByte = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (leadByte && ++count > limit) {
            text.resize(i);
            break;
        }
    }
    return text;
}

bool isSizedText(FieldType type)
{
    return type == ftString || type == ftFixedChar || type == ftWideString
        || type == ftFixedWideChar;
}

} // namespace

DataField::DataField(DataSet *dataSet, int index, FieldDef def)
    : m_dataSet(dataSet)
    , m_index(index)
    , m_def(std::move(def))
{
}

Variant DataField::value() const
{
    return m_dataSet->currentValue(m_index);
}

std::string DataField::displayText() const
{
    const Variant current = value();
    if (current.IsNull() || current.IsEmpty())
        return {};
    return current.ToString();
}

void DataField::setValue(const Variant &value)
{
    m_dataSet->setCurrentValue(m_index, value);
}

QByteArray DataField::blobData() const
{
    const Variant current = value();
    if (current.IsNull() || current.IsEmpty())
        return {};
    return QByteArray::fromStdString(current.ToString());
}

void DataField::saveToStream(QIODevice &stream) const
{
    const QByteArray data = blobData();
    // A short write counts as a failure too, not just the -1 that QIODevice returns on an error.
    if (stream.write(data) != data.size())
        throw Exception(stream.errorString().toStdString());
}

Variant DataField::convertForStorage(const Variant &value) const
{
    // Null and empty values skip the conversions below, so clearing a field works for each type.
    if (value.IsNull() || value.IsEmpty())
        return Variant::Null();
    switch (m_def.type) {
    case ftString:
    case ftFixedChar:
    case ftWideString:
    case ftFixedWideChar:
    case ftMemo:
    case ftFmtMemo:
    case ftWideMemo:
    case ftGuid: {
        std::string text = value.ToString();
        // Memo and GUID text is left uncut even when a size is declared.
        if (isSizedText(m_def.type) && m_def.size > 0)
            text = truncateCodePoints(std::move(text), m_def.size);
        return Variant(std::move(text));
    }
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
        return Variant(value.ToInt32());
    case ftLargeint:
        return Variant(static_cast<long long>(value.ToInt64()));
    case ftBoolean:
        return Variant(value.ToBool());
    case ftFloat:
    case ftBCD:
    case ftFMTBcd:
        return Variant(value.ToDouble());
    case ftCurrency:
        return Variant::FromCurrencyScaled(value.ToCurrencyScaled());
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftTimeStamp:
        return Variant::FromDateTime(value.ToDateTime());
    case ftBytes:
    case ftVarBytes:
    case ftBlob:
    case ftGraphic:
    case ftParadoxOle:
    case ftDBaseOle:
    case ftTypedBinary:
    case ftOraBlob:
    case ftOraClob:
        // Binary content travels as a text variant holding the bytes; blobData turns it back into
        // a byte array.
        return value.IsText() ? value : Variant(value.ToString());
    case ftUnknown:
    case ftCursor:
    case ftADT:
    case ftArray:
    case ftReference:
    case ftDataSet:
    case ftVariant:
    case ftInterface:
    case ftIDispatch:
        return value;
    }
    // Reached only by a number outside the listed enumerators.
    return value;
}

} // namespace vexlin
