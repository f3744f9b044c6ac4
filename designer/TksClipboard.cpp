#include "designer/TksClipboard.h"

#include "designer/TksObjectSnapshot.h"
#include "files/TVxXMLConfig.h"
#include "files/TksXMLTemplate.h"
#include "model/pages/TksPageReport.h"
#include "model/views/TksView.h"
#include "platform/Exception.h"
#include "platform/MessageText.h"
#include "resources/vx_const_designer.h"

#include <QMimeData>

#include <string>

namespace {

constexpr char kRoot[] = "VexlinObjects/";

std::string ObjectPath(int number)
{
    return std::string(kRoot) + "Object" + std::to_string(number) + "/";
}

[[noreturn]] void Unreadable(const std::string &reason)
{
    throw vexlin::Exception(vexlin::formatMessage(vx_const::sdsClipboardBroken, {reason}));
}

} // namespace

QByteArray ClipboardBytesOf(const std::vector<TksView *> &views)
{
    TVxXMLConfig config;
    config.SetIntValue(std::string(kRoot) + "Version/Value", ksXMLFormatVersion);
    int written = 0;
    for (TksView *view : views) {
        if (!view || view->IsNotOwned())
            continue;
        SaveObjectToConfig(*view, config, ObjectPath(++written));
    }
    config.SetIntValue(std::string(kRoot) + "ObjectCount/Value", written);
    return config.SaveToBytes();
}

std::vector<QByteArray> ReadClipboardObjects(const QByteArray &bytes)
{
    TVxXMLConfig config;
    try {
        config.LoadFromBytes(bytes);
    } catch (const std::exception &error) {
        Unreadable(error.what());
    }
    if (!config.HasValue(std::string(kRoot) + "Version/Value"))
        throw vexlin::Exception(vx_const::sdsClipboardNotObjects);
    const int count = config.GetIntValue(std::string(kRoot) + "ObjectCount/Value", -1);
    // The count must be what the document holds: besides the objects, Version and ObjectCount.
    const int elements = config.ChildElementCount("VexlinObjects");
    if (count < 0 || count > ksMaxClipboardObjects || count > elements - 2)
        Unreadable("ObjectCount " + std::to_string(count));
    if (count == 0)
        throw vexlin::Exception(vx_const::sdsClipboardNotObjects);
    // Each object is made on a page of its own, away from any report, and written again: what
    // goes on the page later is what the writer makes, checked value by value.
    TksPageReport scratch;
    std::vector<QByteArray> snapshots;
    snapshots.reserve(std::size_t(count));
    for (int n = 1; n <= count; ++n) {
        try {
            TksView &view = CreateFromConfig(scratch, config, ObjectPath(n));
            snapshots.push_back(SnapshotOf(view));
        } catch (const std::exception &error) {
            Unreadable(error.what());
        }
    }
    return snapshots;
}

void PutOnClipboard(QMimeData &data, const std::vector<TksView *> &views)
{
    const QByteArray bytes = ClipboardBytesOf(views);
    data.setData(QString::fromLatin1(ksClipboardMimeType), bytes);
    data.setText(QString::fromUtf8(bytes));
}

QByteArray ClipboardBytesFrom(const QMimeData &data)
{
    const QString type = QString::fromLatin1(ksClipboardMimeType);
    if (data.hasFormat(type))
        return data.data(type);
    // XML copied from a text editor pastes too, when it holds report objects.
    if (data.hasText() && data.text().contains(QLatin1String("<VexlinObjects>")))
        return data.text().toUtf8();
    return {};
}
