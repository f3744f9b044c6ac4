/*
 * Converts single values between QVariant and the engine's Variant, and picks the field type for a
 * Qt type. fieldTypeOf looks only at the type, while fromQVariant switches on the same type ids
 * for the value itself, so a type added to one usually needs a case in the other. Dates and times
 * travel as a count of days from a shared epoch, with the time of day as the fraction, and both
 * directions must use that same epoch.
 */
#include "platform/QtValues.h"

#include <QBuffer>
#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QPixmap>
#include <QTime>

#include <string>

namespace vexlin {

namespace {

constexpr double kSecondsPerDay = 86400.0;

// Day 0 of the Variant's date-time count.
QDate dateTimeEpoch()
{
    return QDate(1899, 12, 30);
}

// Whole days come from the date and the fraction from the clock time, as the value shows them,
// with no time zone conversion. Noon on 1900-01-01 is 2 days after the epoch plus 43200 / 86400,
// so 2.5.
double toDays(const QDateTime &value)
{
    const qint64 days = dateTimeEpoch().daysTo(value.date());
    return static_cast<double>(days)
        + value.time().msecsSinceStartOfDay() / 1000.0 / kSecondsPerDay;
}

// A null image gives an empty string, so a picture value without a picture becomes an empty blob.
std::string pngBytes(const QImage &image)
{
    if (image.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // QImage::save needs a device that is already open for writing; the buffer then fills bytes
    // directly.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

} // namespace

FieldType fieldTypeOf(const QMetaType &type)
{
    switch (type.id()) {
    case QMetaType::Bool:
        return ftBoolean;
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::SChar:
        return ftSmallint;
    case QMetaType::Int:
    case QMetaType::UInt:
        return ftInteger;
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return ftLargeint;
    case QMetaType::Float:
    case QMetaType::Double:
        return ftFloat;
    case QMetaType::QDate:
        return ftDate;
    case QMetaType::QTime:
        return ftTime;
    case QMetaType::QDateTime:
        return ftDateTime;
    case QMetaType::QByteArray:
        return ftBlob;
    case QMetaType::QImage:
    case QMetaType::QPixmap:
        return ftGraphic;
    default:
        return ftString;
    }
}

Variant fromQVariant(const QVariant &value)
{
    // Tested before the switch because a null QVariant can still carry a type, and would otherwise
    // turn into 0 or empty text.
    if (!value.isValid() || value.isNull())
        return Variant::Null();
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return Variant(value.toBool());
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::SChar:
    case QMetaType::Int:
        return Variant(value.toInt());
    // Unsigned int goes through 64 bits, since values above 2147483647 do not fit an int.
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return Variant(static_cast<long long>(value.toLongLong()));
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return Variant(static_cast<unsigned long long>(value.toULongLong()));
    case QMetaType::Float:
    case QMetaType::Double:
        return Variant(value.toDouble());
    case QMetaType::QDate:
        return Variant::FromDateTime(static_cast<double>(dateTimeEpoch().daysTo(value.toDate())));
    // A time alone is just the fraction of a day: 06:00 gives 0.25.
    case QMetaType::QTime:
        return Variant::FromDateTime(value.toTime().msecsSinceStartOfDay() / 1000.0
                                     / kSecondsPerDay);
    case QMetaType::QDateTime:
        return Variant::FromDateTime(toDays(value.toDateTime()));
    case QMetaType::QByteArray:
        return Variant(value.toByteArray().toStdString());
    case QMetaType::QImage:
        return Variant(pngBytes(value.value<QImage>()));
    case QMetaType::QPixmap:
        return Variant(pngBytes(value.value<QPixmap>().toImage()));
    default:
        return Variant(value.toString().toStdString());
    }
}

QVariant toQVariant(const Variant &value)
{
    switch (value.Type()) {
    // Empty and Null both become an invalid QVariant, which Qt SQL binds as NULL, so the
    // difference between them is lost.
    case VariantType::Empty:
    case VariantType::Null:
        return QVariant();
    case VariantType::Int8:
    case VariantType::Int16:
    case VariantType::Int32:
    case VariantType::Int64:
    case VariantType::Byte:
    case VariantType::Word:
    case VariantType::LongWord:
        return QVariant(static_cast<qlonglong>(value.ToInt64()));
    case VariantType::UInt64:
        // Goes through text because values above 9223372036854775807 do not fit the signed ToInt64
        // used for the other integers.
        return QVariant(QString::fromStdString(value.ToString()).toULongLong());
    case VariantType::Single:
    case VariantType::Double:
    case VariantType::Currency:
        return QVariant(value.ToDouble());
    case VariantType::DateTime: {
        const double days = value.ToDateTime();
        // Undoes the day count in milliseconds: 2.5 days are 216000000, added to midnight of the
        // epoch day.
        const qint64 msecs = static_cast<qint64>(days * kSecondsPerDay * 1000.0);
        return QVariant(QDateTime(dateTimeEpoch(), QTime(0, 0)).addMSecs(msecs));
    }
    case VariantType::Boolean:
        return QVariant(value.ToBool());
    case VariantType::Text:
        return QVariant(QString::fromStdString(value.ToString()));
    }
    return QVariant();
}

} // namespace vexlin
