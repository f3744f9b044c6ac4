/*
 * Translates cursor numbers to names and Qt shapes, and text back to numbers, by scanning one
 * constant table from the top. Text is tried as a name first and parsed as a decimal number only
 * when no name matches. A number without a table entry still survives a round trip, since it is
 * written as decimal text and read back the same way.
 */
#include "platform/Cursors.h"

#include <QByteArray>

#include <cstring>
#include <strings.h>

namespace vexlin {

namespace {

struct CursorName
{
    TCursor cursor;
    const char *name;
    Qt::CursorShape shape;
};

// Several numbers share a Qt shape, such as crDrag and crMultiDrag, so a shape does not lead back
// to one number.
constexpr CursorName kCursorNames[] = {
    {crDefault, "crDefault", Qt::ArrowCursor},
    {crNone, "crNone", Qt::BlankCursor},
    {crArrow, "crArrow", Qt::ArrowCursor},
    {crCross, "crCross", Qt::CrossCursor},
    {crIBeam, "crIBeam", Qt::IBeamCursor},
    {crSizeNESW, "crSizeNESW", Qt::SizeBDiagCursor},
    {crSizeNS, "crSizeNS", Qt::SizeVerCursor},
    {crSizeNWSE, "crSizeNWSE", Qt::SizeFDiagCursor},
    {crSizeWE, "crSizeWE", Qt::SizeHorCursor},
    {crUpArrow, "crUpArrow", Qt::UpArrowCursor},
    {crHourGlass, "crHourGlass", Qt::WaitCursor},
    {crDrag, "crDrag", Qt::DragCopyCursor},
    {crNoDrop, "crNoDrop", Qt::ForbiddenCursor},
    {crHSplit, "crHSplit", Qt::SplitHCursor},
    {crVSplit, "crVSplit", Qt::SplitVCursor},
    {crMultiDrag, "crMultiDrag", Qt::DragCopyCursor},
    {crSQLWait, "crSQLWait", Qt::BusyCursor},
    {crNo, "crNo", Qt::ForbiddenCursor},
    {crAppStart, "crAppStart", Qt::BusyCursor},
    {crHelp, "crHelp", Qt::WhatsThisCursor},
    {crHandPoint, "crHandPoint", Qt::PointingHandCursor},
    {crSizeAll, "crSizeAll", Qt::SizeAllCursor},
};

} // namespace

std::string cursorToString(TCursor cursor)
{
    for (const CursorName &entry : kCursorNames)
        if (entry.cursor == cursor)
            return entry.name;
    return std::to_string(cursor);
}

std::optional<TCursor> identToCursor(std::string_view name)
{
    // The length test comes first: without it "crSize" would match "crSizeNESW", as strncasecmp
    // compares just name.size() characters. The view need not end in a zero byte.
    for (const CursorName &entry : kCursorNames)
        if (name.size() == std::strlen(entry.name)
            && strncasecmp(name.data(), entry.name, name.size()) == 0)
            return entry.cursor;
    return std::nullopt;
}

std::optional<TCursor> stringToCursor(std::string_view text)
{
    if (auto named = identToCursor(text))
        return named;
    bool ok = false;
    const int value = QByteArray(text.data(), qsizetype(text.size())).trimmed().toInt(&ok);
    // The range is checked before narrowing to 16 bits: 40000 gives no value instead of wrapping
    // to -25536.
    if (!ok || value < -32768 || value > 32767)
        return std::nullopt;
    return TCursor(value);
}

Qt::CursorShape toQtCursorShape(TCursor cursor)
{
    for (const CursorName &entry : kCursorNames)
        if (entry.cursor == cursor)
            return entry.shape;
    return Qt::ArrowCursor;
}

} // namespace vexlin
