#include "platform/SqlDataSet.h"

#include "platform/Exception.h"
#include "platform/MessageText.h"
#include "resources/vx_const_platform.h"

#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>
#include <QVariant>

#include <atomic>

namespace vexlin {

namespace {

constexpr double kSecondsPerDay = 86400.0;

// Day 0 of the Variant's date-time count.
QDate dateTimeEpoch()
{
    return QDate(1899, 12, 30);
}

QString nextConnectionName()
{
    static std::atomic<unsigned long long> counter {0};
    return QStringLiteral("vexlin-sqldataset-%1").arg(++counter);
}

double toDays(const QDateTime &value)
{
    const qint64 days = dateTimeEpoch().daysTo(value.date());
    return static_cast<double>(days)
        + value.time().msecsSinceStartOfDay() / 1000.0 / kSecondsPerDay;
}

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
    default:
        return ftString;
    }
}

Variant fromQt(const QVariant &value)
{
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
    case QMetaType::QTime:
        return Variant::FromDateTime(value.toTime().msecsSinceStartOfDay() / 1000.0
                                     / kSecondsPerDay);
    case QMetaType::QDateTime:
        return Variant::FromDateTime(toDays(value.toDateTime()));
    case QMetaType::QByteArray:
        return Variant(value.toByteArray().toStdString());
    default:
        return Variant(value.toString().toStdString());
    }
}

QVariant toQt(const Variant &value)
{
    switch (value.Type()) {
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
        return QVariant(QString::fromStdString(value.ToString()).toULongLong());
    case VariantType::Single:
    case VariantType::Double:
    case VariantType::Currency:
        return QVariant(value.ToDouble());
    case VariantType::DateTime: {
        const double days = value.ToDateTime();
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

} // namespace

SqlDataSet::SqlDataSet(Component *owner)
    : DataSet(owner)
{
}

SqlDataSet::~SqlDataSet()
{
    // The query objects are gone with the rows; the connection can go now.
    releaseConnection();
}

void SqlDataSet::setConnection(const SqlConnectionSettings &settings)
{
    if (isActive())
        throw Exception(datasetMessage(vx_const::SDataSetOpen));
    if (!QSqlDatabase::isDriverAvailable(settings.driver))
        throw Exception(
            formatMessage(vx_const::SSqlDriverMissing, {name(), settings.driver.toStdString()}));
    releaseConnection();
    const QString connection = nextConnectionName();
    QSqlDatabase db = QSqlDatabase::addDatabase(settings.driver, connection);
    db.setDatabaseName(settings.databaseName);
    db.setHostName(settings.hostName);
    db.setPort(settings.port);
    db.setUserName(settings.userName);
    db.setPassword(settings.password);
    db.setConnectOptions(settings.connectOptions);
    m_connectionName = connection;
    m_ownsConnection = true;
}

void SqlDataSet::setConnectionName(const QString &connectionName)
{
    if (isActive())
        throw Exception(datasetMessage(vx_const::SDataSetOpen));
    releaseConnection();
    m_connectionName = connectionName;
    m_ownsConnection = false;
}

QSqlDatabase SqlDataSet::database()
{
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (!db.isValid())
        throw Exception(formatMessage(vx_const::SSqlOpenFailed,
                                      {name(), m_connectionName.toStdString(), "no connection"}));
    if (!db.isOpen() && !db.open())
        throw Exception(formatMessage(
            vx_const::SSqlOpenFailed,
            {name(), db.databaseName().toStdString(), db.lastError().text().toStdString()}));
    return db;
}

void SqlDataSet::setQuery(const std::string &sql)
{
    if (isActive())
        throw Exception(datasetMessage(vx_const::SDataSetOpen));
    m_query = sql;
}

void SqlDataSet::bindValue(const std::string &placeholder, const Variant &value)
{
    for (auto &named : m_namedValues) {
        if (named.first == placeholder) {
            named.second = value;
            return;
        }
    }
    m_namedValues.emplace_back(placeholder, value);
}

void SqlDataSet::addBindValue(const Variant &value)
{
    m_positionalValues.push_back(value);
}

void SqlDataSet::clearBindValues()
{
    m_namedValues.clear();
    m_positionalValues.clear();
}

void SqlDataSet::internalOpen()
{
    if (m_query.empty())
        throw Exception(datasetMessage(vx_const::SSqlNoQuery));
    QSqlDatabase db = database();
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(QString::fromStdString(m_query)))
        throw Exception(formatMessage(vx_const::SSqlQueryFailed,
                                      {name(), query.lastError().text().toStdString()}));
    for (const auto &[placeholder, value] : m_namedValues)
        query.bindValue(QString::fromStdString(placeholder), toQt(value));
    for (const Variant &value : m_positionalValues)
        query.addBindValue(toQt(value));
    if (!query.exec())
        throw Exception(formatMessage(vx_const::SSqlQueryFailed,
                                      {name(), query.lastError().text().toStdString()}));
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField column = record.field(i);
        addField(FieldDef {column.name().toStdString(), fieldTypeOf(column.metaType()), 0});
    }
    const int columns = record.count();
    while (query.next()) {
        std::vector<Variant> values;
        values.reserve(columns);
        for (int i = 0; i < columns; ++i)
            values.push_back(fromQt(query.value(i)));
        appendRow(std::move(values));
    }
    if (query.lastError().isValid())
        throw Exception(formatMessage(vx_const::SSqlQueryFailed,
                                      {name(), query.lastError().text().toStdString()}));
}

void SqlDataSet::releaseConnection()
{
    if (!m_ownsConnection || m_connectionName.isEmpty())
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
    m_ownsConnection = false;
    m_connectionName.clear();
}

} // namespace vexlin
