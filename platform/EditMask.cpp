/*
 * Lays a text over an edit mask in one pass from left to right. formatMaskText first has splitMask
 * take the option fields off the end, then walks the remaining pattern while a second index marks
 * the next unused character of the text. Literals go through putLiteral; input positions filter
 * the text with accepts and change its case with applyCase. The text index only moves forward, so
 * a character once skipped or used is not looked at again.
 */
#include "platform/EditMask.h"

#include <QString>

namespace vexlin {

namespace {

enum class CaseMode : uint8_t { Keep, Upper, Lower };

struct MaskParts
{
    QString pattern;
    bool keepLiterals = true;
    QChar blank = QLatin1Char('_');
};

// The last two ";x" fields of a mask are its options; an escaped ";" belongs to the pattern.
MaskParts splitMask(const QString &mask)
{
    MaskParts parts;
    parts.pattern = mask;
    // A field is a ";" with exactly one character after it at the end of the text. The third
    // character from the end is checked for a backslash, so "00\;0" is kept whole as a pattern.
    auto endsWithField = [](const QString &text) {
        const qsizetype n = text.size();
        return n >= 2 && text.at(n - 2) == QLatin1Char(';')
            && (n < 3 || text.at(n - 3) != QLatin1Char('\\'));
    };
    // Fields come off from the right, the blank before the keep flag. "00/00;0;_" gives blank "_",
    // then the shortened "00/00;0" gives keepLiterals false, and "00/00" is left as the pattern.
    if (endsWithField(parts.pattern)) {
        parts.blank = parts.pattern.back();
        parts.pattern.chop(2);
        if (endsWithField(parts.pattern)) {
            parts.keepLiterals = parts.pattern.back() != QLatin1Char('0');
            parts.pattern.chop(2);
        }
    } else if (parts.pattern.endsWith(QLatin1Char(';'))) {
        parts.pattern.chop(1);
    }
    return parts;
}

bool isInputPosition(QChar ch)
{
    return QStringLiteral("09#LlAaCc").contains(ch);
}

// An optional position applies the same test as its required counterpart; C and c reach the
// default and take any character.
bool accepts(QChar position, QChar ch)
{
    switch (position.unicode()) {
    case '0':
    case '9':
        return ch.isDigit();
    case '#':
        return ch.isDigit() || ch == QLatin1Char('+') || ch == QLatin1Char('-');
    case 'L':
    case 'l':
        return ch.isLetter();
    case 'A':
    case 'a':
        return ch.isLetterOrNumber();
    default:
        return true;
    }
}

QChar applyCase(QChar ch, CaseMode mode)
{
    switch (mode) {
    case CaseMode::Keep:
        return ch;
    case CaseMode::Upper:
        return ch.toUpper();
    case CaseMode::Lower:
        return ch.toLower();
    }
    return ch;
}

} // namespace

std::string formatMaskText(std::string_view mask, std::string_view text, char dateSeparator,
                           char timeSeparator)
{
    const MaskParts parts = splitMask(QString::fromUtf8(mask.data(), qsizetype(mask.size())));
    const QString value = QString::fromUtf8(text.data(), qsizetype(text.size()));
    QString result;
    qsizetype next = 0;
    CaseMode mode = CaseMode::Keep;
    // The literal is written in every case, but the text moves on only if it holds that same
    // literal. With keepLiterals on, the mask "00/00" therefore turns both "12/34" and "1234" into
    // "12/34".
    auto putLiteral = [&](QChar literal) {
        result += literal;
        if (parts.keepLiterals && next < value.size() && value.at(next) == literal)
            ++next;
    };
    const QString &pattern = parts.pattern;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar ch = pattern.at(i);
        if (ch == QLatin1Char('>')) {
            if (i + 1 < pattern.size() && pattern.at(i + 1) == QLatin1Char('<')) {
                mode = CaseMode::Keep;
                ++i;
            } else {
                mode = CaseMode::Upper;
            }
        } else if (ch == QLatin1Char('<')) {
            mode = CaseMode::Lower;
        } else if (ch == QLatin1Char('!')) {
            continue;
        } else if (ch == QLatin1Char('\\')) {
            // Stepping over the escaped character keeps the loop from reading it again as a
            // pattern character. A backslash at the very end adds nothing.
            if (i + 1 < pattern.size())
                putLiteral(pattern.at(++i));
        } else if (ch == QLatin1Char('_')) {
            putLiteral(QLatin1Char(' '));
        } else if (ch == QLatin1Char('/')) {
            putLiteral(QLatin1Char(dateSeparator));
        } else if (ch == QLatin1Char(':')) {
            putLiteral(QLatin1Char(timeSeparator));
        } else if (isInputPosition(ch)) {
            // Characters that do not fit are dropped until one does: "00" over "a1b2" gives "12".
            // If the text runs out first, this position and each later input position show the
            // blank, which is not case-converted.
            while (next < value.size() && !accepts(ch, value.at(next)))
                ++next;
            result += next < value.size() ? applyCase(value.at(next++), mode) : parts.blank;
        } else {
            putLiteral(ch);
        }
    }
    // Text left over when the pattern ends is not part of the result.
    return result.toStdString();
}

} // namespace vexlin
