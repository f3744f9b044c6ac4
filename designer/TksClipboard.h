#pragma once

#include <QByteArray>

#include <vector>

class QMimeData;
class TksView;

// Report objects on the system clipboard: template XML (the template writer's keys for each
// object under "VexlinObjects/ObjectN/"), so that designer windows of any process exchange views
// and a text editor sees what was copied. The clipboard is outside data: the reader checks all.

inline constexpr char ksClipboardMimeType[] = "application/x-vexlin-objects";
inline constexpr int ksMaxClipboardObjects = 10000;

QByteArray ClipboardBytesOf(const std::vector<TksView *> &views);

// The snapshot of each object the bytes hold (TksObjectSnapshot.h), each checked by making it.
// Raises vexlin::Exception with "The clipboard's report objects cannot be read: ..." for bytes
// that are no such objects, and "The clipboard holds no report objects" for none.
std::vector<QByteArray> ReadClipboardObjects(const QByteArray &bytes);

// The clipboard's mime data for views (the objects' form and the same XML as text), and the
// bytes back from mime data (empty when it holds neither).
void PutOnClipboard(QMimeData &data, const std::vector<TksView *> &views);
QByteArray ClipboardBytesFrom(const QMimeData &data);
