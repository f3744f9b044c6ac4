#pragma once

#include "platform/Variant.h"

#include <QByteArray>

#include <string>

class QIODevice;

namespace vexlin {

class DataSet;

// The platform's field data types. The numbers are fixed: the binary kinds 15 to 21 are tested
// as a range, and stored values rely on them.
enum FieldType : int {
    ftUnknown = 0,
    ftString = 1,
    ftSmallint = 2,
    ftInteger = 3,
    ftWord = 4,
    ftBoolean = 5,
    ftFloat = 6,
    ftCurrency = 7,
    ftBCD = 8,
    ftDate = 9,
    ftTime = 10,
    ftDateTime = 11,
    ftBytes = 12,
    ftVarBytes = 13,
    ftAutoInc = 14,
    ftBlob = 15,
    ftMemo = 16,
    ftGraphic = 17,
    ftFmtMemo = 18,
    ftParadoxOle = 19,
    ftDBaseOle = 20,
    ftTypedBinary = 21,
    ftCursor = 22,
    ftFixedChar = 23,
    ftWideString = 24,
    ftLargeint = 25,
    ftADT = 26,
    ftArray = 27,
    ftReference = 28,
    ftDataSet = 29,
    ftOraBlob = 30,
    ftOraClob = 31,
    ftVariant = 32,
    ftInterface = 33,
    ftIDispatch = 34,
    ftGuid = 35,
    ftTimeStamp = 36,
    ftFMTBcd = 37,
    ftFixedWideChar = 38,
    ftWideMemo = 39,
};

// How a field is declared before a table opens.
struct FieldDef
{
    std::string name;
    FieldType type = ftString;
    int size = 0; // characters of a string field (0: unlimited)
};

// One column of a dataset, seen through the current record. Owned by its dataset; valid while
// the dataset keeps its field list (until it closes, for datasets that rebuild it on open).
class DataField
{
public:
    DataField(DataSet *dataSet, int index, FieldDef def);

    const std::string &fieldName() const { return m_def.name; }

    FieldType dataType() const { return m_def.type; }

    int size() const { return m_def.size; }

    int index() const { return m_index; }

    DataSet *dataSet() const { return m_dataSet; }

    // The binary kinds ftBlob ... ftTypedBinary.
    bool isBlob() const { return m_def.type >= ftBlob && m_def.type <= ftTypedBinary; }

    // The current record's value: Null when it has none (also on an empty dataset).
    Variant value() const;

    bool isNull() const { return value().IsNull(); }

    // The text shown in grids: the value's text form, empty for Null.
    std::string displayText() const;

    std::string asString() const { return displayText(); }

    // Sets the value in the record being edited or inserted; raises when the dataset is not in
    // edit or insert mode, and VariantConversionError when the value does not suit the type.
    // A string field keeps at most size() characters.
    void setValue(const Variant &value);

    void setAsString(const std::string &text) { setValue(Variant(text)); }

    void clear() { setValue(Variant::Null()); }

    // The raw bytes of the value (the UTF-8 text form for non-binary fields).
    QByteArray blobData() const;
    // Writes blobData() to the stream; raises vexlin::Exception when the stream fails.
    void saveToStream(QIODevice &stream) const;

    // The value converted to what this field's type stores (used by setValue and loaders).
    Variant convertForStorage(const Variant &value) const;

private:
    DataSet *m_dataSet; // not owned; owns this field
    int m_index;
    FieldDef m_def;
};

} // namespace vexlin
