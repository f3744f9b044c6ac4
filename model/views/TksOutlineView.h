#pragma once

#include "model/views/TksView.h"

#include <string>

namespace vexlin {
class MemoryStream;
} // namespace vexlin

// A mark a band with an outline text leaves in a prepared page where it prints: its title (the
// text) and its level (0 at the top; a group nested in another one level deeper). It draws
// nothing; a PDF writer makes it an outline entry pointing at its place. An add-in the engine
// registers itself, since prepared pages of any report may hold it.
class TksOutlineView : public TksView
{
public:
    explicit TksOutlineView(TksPage *owner);

    const vexlin::PublishedClass &publishedClass() const override;
    static const vexlin::PublishedClass &StaticPublishedClass();

    void Assign(const TksObject &source) override;

    void Draw(TksCanvas &canvas) override { }

    void LoadFromStream(vexlin::MemoryStream &stream) override;
    void SaveToStream(vexlin::MemoryStream &stream) override;
    void LoadSettings(const TksControlSettings &settings) override;
    void SaveSettings(TksControlSettings &settings) const override;

    // Writes a mark of title and level at top (report pixels on the page) into a page stream.
    static void WriteMark(vexlin::MemoryStream &stream, const std::string &title, int level,
                          int top);

    std::string Title() const;

    int Level = 0;

    static constexpr int kMaxLevel = 64;
};
