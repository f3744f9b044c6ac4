/*
 * Turns drawing calls into a list of records to inspect afterwards. The drawing methods start from
 * MakeCall, which snapshots the current state, then fill in the fields their kind uses and append
 * the record, so the list keeps call order.
 */
#include "platform/TksRecordingCanvas.h"

TksRecordingCanvas::Call TksRecordingCanvas::MakeCall(Op op) const
{
    // Positional: the values must follow the order of Call's fields. They are copies, so a later
    // change of pen or clip leaves earlier records alone.
    Call call {op, {}, 0, 0, {}, Pen, Brush, Font, {}, FClip, TextDirection};
    return call;
}

void TksRecordingCanvas::Line(int x1, int y1, int x2, int y2)
{
    Call call = MakeCall(Op::Line);
    call.rect = {x1, y1, x2, y2};
    FCalls.push_back(std::move(call));
}

void TksRecordingCanvas::Rectangle(const TRect &rect)
{
    Call call = MakeCall(Op::Rectangle);
    call.rect = rect;
    FCalls.push_back(std::move(call));
}

void TksRecordingCanvas::FillRect(const TRect &rect)
{
    Call call = MakeCall(Op::FillRect);
    call.rect = rect;
    FCalls.push_back(std::move(call));
}

void TksRecordingCanvas::TextOut(int x, int y, std::string_view text)
{
    Call call = MakeCall(Op::TextOut);
    call.x = x;
    call.y = y;
    // An owned copy, since the caller's characters may be gone when the record is read.
    call.text = std::string(text);
    FCalls.push_back(std::move(call));
}

void TksRecordingCanvas::TextRect(const TRect &rect, int x, int y, std::string_view text)
{
    Call call = MakeCall(Op::TextRect);
    call.rect = rect;
    call.x = x;
    call.y = y;
    call.text = std::string(text);
    FCalls.push_back(std::move(call));
}

void TksRecordingCanvas::StretchDraw(const TRect &rect, const QImage &image)
{
    Call call = MakeCall(Op::StretchDraw);
    call.rect = rect;
    call.imageSize = image.size();
    FCalls.push_back(std::move(call));
}

void TksRecordingCanvas::SetClipRegion(const std::optional<QRegion> &region)
{
    // Must come before MakeCall, which copies FClip; otherwise the record would hold the previous
    // clip.
    FClip = region;
    FCalls.push_back(MakeCall(Op::Clip));
}

std::vector<TksRecordingCanvas::Call> TksRecordingCanvas::CallsOf(Op op) const
{
    std::vector<Call> result;
    for (const Call &call : FCalls)
        if (call.op == op)
            result.push_back(call);
    return result;
}
