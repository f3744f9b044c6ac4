/*
 * Finds the characters outside ASCII that no font can draw, in two stages. Exporting the pages
 * first collects each character once per font family, together with the memo that printed it
 * first. Each collected character is then laid out on its own, and the failures are grouped by
 * family and script into one message each. The number taken at first sight travels through both
 * maps, so the messages come out in page order and not in map order.
 */
#include "cli/MissingGlyphs.h"

#include "model/views/TksMemoView.h"
#include "model/views/TksWrappedLine.h"
#include "output/TksEMFPages.h"

#include <QFont>
#include <QGlyphRun>
#include <QString>
#include <QTextLayout>

#include <algorithm>
#include <map>

namespace vexlin::cli {
namespace {

constexpr int kCharactersShown = 8;

// Whether text drawn in font, with the fallback fonts the platform picks for what it lacks,
// has a real glyph for every character (glyph 0 is the empty box).
bool IsDrawable(const QFont &font, char32_t character)
{
    // Glyph runs exist only after a line has been created between beginLayout and endLayout. A
    // character that yields no run at all counts as drawable.
    QTextLayout layout(QString::fromUcs4(&character, 1), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun &run : layout.glyphRuns()) {
        for (const quint32 glyph : run.glyphIndexes()) {
            if (glyph == 0)
                return false;
        }
    }
    return true;
}

// Null for a script outside this list; the message then leaves out the bracketed script name.
const char *ScriptName(QChar::Script script)
{
    switch (script) {
    case QChar::Script_Han:
        return "Han";
    case QChar::Script_Hiragana:
        return "Hiragana";
    case QChar::Script_Katakana:
        return "Katakana";
    case QChar::Script_Hangul:
        return "Hangul";
    case QChar::Script_Arabic:
        return "Arabic";
    case QChar::Script_Hebrew:
        return "Hebrew";
    case QChar::Script_Thai:
        return "Thai";
    case QChar::Script_Devanagari:
        return "Devanagari";
    case QChar::Script_Cyrillic:
        return "Cyrillic";
    case QChar::Script_Greek:
        return "Greek";
    default:
        return nullptr;
    }
}

struct FirstUse
{
    std::string memo; // the first memo that printed the character
    int order = 0; // first seen first
};

struct Missing
{
    std::string memo;
    QString characters;
    int order = 0;
};

} // namespace

std::vector<std::string> missingGlyphWarnings(TksEMFPages &pages)
{
    std::map<QString, std::map<char32_t, FirstUse>> used; // by font family
    int order = 0;
    for (int i = 0; i < pages.Count(); ++i) {
        pages.ExportPage(i, [&](TksView &view) {
            const auto *memo = dynamic_cast<const TksCustomMemoView *>(&view);
            if (!memo)
                return;
            // Looked up at the first character that counts, so a memo of plain ASCII adds no font
            // family. The pointer stays good because map entries do not move when others are
            // inserted.
            std::map<char32_t, FirstUse> *characters = nullptr;
            for (const std::string &line : VisibleLines(memo->Memo)) {
                for (const char32_t c : QString::fromStdString(line).toUcs4()) {
                    if (c < 0x80 || QChar::isSpace(c) || QChar::category(c) == QChar::Other_Control)
                        continue;
                    if (!characters)
                        characters = &used[QString::fromStdString(memo->Font.Name)];
                    // try_emplace keeps the first use and ignores later ones. The number rises on
                    // repeats as well, which leaves gaps but keeps the order.
                    characters->try_emplace(c, FirstUse {memo->Name(), order++});
                }
            }
        });
    }
    std::map<std::pair<QString, int>, Missing> missing; // by font family and script
    for (const auto &[family, characters] : used) {
        const QFont font(family);
        for (const auto &[c, use] : characters) {
            if (IsDrawable(font, c))
                continue;
            Missing &entry = missing[{family, int(QChar::script(c))}];
            // Characters arrive in code point order, not in order of use, so the earliest use has
            // to be sought: after orders 7 and 3 the entry names the memo of 3. The empty test
            // marks a new entry, whose order of 0 would otherwise never be beaten.
            if (entry.characters.isEmpty() || use.order < entry.order) {
                entry.memo = use.memo;
                entry.order = use.order;
            }
            // The size counts UTF-16 units, so a character beyond the basic plane takes two and
            // four of them fill the limit.
            if (entry.characters.size() < kCharactersShown)
                entry.characters += QString::fromUcs4(&c, 1);
        }
    }
    std::vector<std::pair<int, std::string>> messages;
    for (const auto &[key, entry] : missing) {
        const char *script = ScriptName(QChar::Script(key.second));
        const std::string what = script ? std::string(" (") + script + ")" : std::string();
        messages.emplace_back(entry.order,
                              "no installed font draws the characters of \""
                                  + entry.characters.toStdString() + "\"" + what + " in memo "
                                  + entry.memo + " (font " + key.first.toStdString()
                                  + "); install a font for them, or they print as empty boxes");
    }
    std::sort(messages.begin(), messages.end());
    std::vector<std::string> texts;
    for (auto &message : messages)
        texts.push_back(std::move(message.second));
    return texts;
}

} // namespace vexlin::cli
