/*
 * Keeps a tree of elements with attributes in memory and reads or writes single attributes by
 * slash-separated path. ParseDocument fills the tree from XML bytes, and WriteElement turns it
 * back into text for SaveToBytes. Reads go through FindElement, which remembers the elements it
 * passed; writes go through MakeElement, which creates missing ones. FStore owns the elements
 * while FRoot and FLastLookup point into it, so whatever replaces the store must reset both.
 * Loading and changing the file name flush first, so edits to a bound document reach its file
 * before the document is replaced.
 */
#include "files/TVxXMLConfig.h"

#include "files/internal/FileTexts.h"
#include "files/internal/TVxXMLElement.h"
#include "files/internal/TemplateXmlReaders.h"
#include "model/EVexlinException.h"
#include "resources/vx_const_files.h"

#include <QFile>
#include <QIODevice>
#include <QSaveFile>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Splits a key path into element names and the final attribute name. Empty segments (a leading
// "/" for an absolute path, or doubled separators) name nothing: every path is relative to the
// root element. The views point into path.
void SplitPath(std::string_view path, std::vector<std::string_view> &segments)
{
    // The vector may still hold views into an earlier path, so it is emptied before anything else.
    segments.clear();
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        if (end > start)
            segments.push_back(path.substr(start, end - start));
        // Stepping past the separator also ends the loop: after the last segment, start is
        // path.size() + 1. "A//B/X" gives A, then an empty stretch at offset 2 that is dropped,
        // then B and X.
        start = end + 1;
    }
}

// Below U+0020 only tab, line feed and carriage return pass; surrogates, U+FFFE and U+FFFF fall in
// the gaps between the ranges.
bool IsXmlChar(std::uint32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF)
        || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// The length of the well-formed UTF-8 sequence at text[i] and its code point; 0 when it is not
// one (a stray byte, an overlong form, a surrogate, past U+10FFFF).
int DecodeUtf8(std::string_view text, std::size_t i, std::uint32_t &code)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    // Leads 0x80 to 0xC1 get 0: they are continuation bytes, or could only begin an overlong
    // two-byte form.
    const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    // The length is checked against the text before any continuation byte is read, so a sequence
    // cut off at the end is not read past it.
    if (length == 0 || lead > 0xF4 || i + std::size_t(length) > text.size())
        return 0;
    // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. C3 A9 gives
    // 3, then (3 << 6) | 0x29 = 0xE9.
    code = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + std::size_t(k)]);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    // Indexed by sequence length. E0 80 AF decodes to 0x2F, which is below the 0x800 a three-byte
    // form must reach, so it is refused as overlong.
    const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

// Text as the document keeps it: UTF-8, with anything that is not (text of a legacy template)
// replaced the way Qt replaces it.
std::string DocumentText(const std::string &text)
{
    // Well-formed text is returned unchanged; the first bad sequence sends the whole string
    // through QString instead. Control characters pass here and stay in memory as they are;
    // AppendEscaped replaces them when the document is written.
    for (std::size_t i = 0; i < text.size();) {
        std::uint32_t code = 0;
        const int length = DecodeUtf8(text, i, code);
        if (length == 0)
            return QString::fromStdString(text).toStdString();
        i += std::size_t(length);
    }
    return text;
}

// Escapes for a value between double quotes, as WriteElement writes it, so an apostrophe needs no
// escape.
void AppendEscaped(std::string &out, std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        std::uint32_t code = 0;
        const int length = DecodeUtf8(text, i, code);
        switch (code) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        // Line breaks and tabs inside attributes would be turned into spaces by every reader:
        // character references keep string lists intact.
        case '\t':
            out += "&#9;";
            break;
        case '\n':
            out += "&#10;";
            break;
        case '\r':
            out += "&#13;";
            break;
        default:
            // XML cannot carry control characters at all, not even as references.
            if (length == 0 || !IsXmlChar(code))
                out += "\xEF\xBF\xBD";
            else
                out.append(text.substr(i, std::size_t(length)));
        }
        // A sequence that does not decode is stepped over by one byte, so the loop always advances
        // and decoding resumes at the very next byte.
        i += std::size_t(length == 0 ? 1 : length);
    }
}

// Writes the element and, by recursion, everything below it, two spaces of indent per level.
// Attributes and children come out in the order the element hands them over, and nothing such as a
// time is mixed in, which keeps the output the same for the same document.
void WriteElement(std::string &out, const TVxXMLConfig::Element &element, int depth)
{
    const std::string indent(std::size_t(depth) * 2, ' ');
    out += indent;
    out += '<';
    out += element.name;
    element.ForEachAttribute([&out](const TVxXMLConfig::Element::Attribute &attribute) {
        out += ' ';
        out += attribute.key;
        out += "=\"";
        AppendEscaped(out, attribute.value);
        out += '"';
    });
    if (element.childCount == 0) {
        out += "/>\n";
        return;
    }
    out += ">\n";
    element.ForEachChild(
        [&out, depth](const TVxXMLConfig::Element &child) { WriteElement(out, child, depth + 1); });
    out += indent;
    out += "</";
    out += element.name;
    out += ">\n";
}

// Also true for an empty array; ParseDocument takes such input as an empty document rather than as
// malformed XML.
bool IsBlank(const QByteArray &bytes)
{
    for (const char c : bytes)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return false;
    return true;
}

// Decimal text as QString::toInt reads it after trimming. The usual form (digits, perhaps a minus
// sign) is read here; any other goes through Qt.
std::optional<int> ParseInt(const std::string &text)
{
    // A lone "-" does not count as a sign, so it fails the digit test and is left to Qt, which
    // refuses it. "-5" starts its digits at 1; " 7 " or "+5" is not plain and takes the Qt way.
    const std::size_t digits = text.size() > 1 && text.front() == '-' ? 1 : 0;
    const bool plain =
        digits < text.size() && text.find_first_not_of("0123456789", digits) == std::string::npos;
    if (plain) {
        int number = 0;
        // from_chars reports overflow instead of wrapping: "2147483648" gives no value, and
        // GetIntValue then falls back to its default.
        const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error == std::errc() && stop == text.data() + text.size())
            return number;
        return std::nullopt; // out of range
    }
    bool ok = false;
    const int number = QString::fromStdString(text).trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(number) : std::nullopt;
}

} // namespace

TVxXMLConfig::TVxXMLConfig()
{
    ResetDocument();
}

TVxXMLConfig::~TVxXMLConfig() = default;

// Leaves FModified alone, since the callers need different answers: Clear marks the document
// changed, while a load that yields an empty one does not.
void TVxXMLConfig::ResetDocument()
{
    FStore = std::make_unique<ElementStore>();
    FRoot = &FStore->Make(RootName);
    // The cached pointers lead into the store just destroyed; a lookup that reused them would read
    // freed elements.
    FLastLookup.clear();
}

void TVxXMLConfig::SetFileName(const QString &fileName)
{
    // Binding the same name again does not read the file again, so edits in memory are kept.
    if (fileName == FFileName)
        return;
    // Must come before the new name is stored, because Flush writes to whatever FFileName holds.
    Flush();
    FFileName = fileName;
    QFile file(fileName);
    if (fileName.isEmpty() || !file.exists()) {
        ResetDocument();
        FModified = false;
        return;
    }
    if (!file.open(QIODevice::ReadOnly))
        throw EVexlinException(vexlin::files::Compose(vx_const::sErrorLoadingReport,
                                                      file.errorString().toStdString()));
    ParseDocument(file.readAll());
}

void TVxXMLConfig::Flush()
{
    if (!FModified || FFileName.isEmpty())
        return;
    // QSaveFile replaces the target only in commit(), so a failed open or write leaves the
    // previous file as it was.
    QSaveFile file(FFileName);
    const QByteArray bytes = SaveToBytes();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EVexlinException(
            vexlin::files::FormatText(vx_const::sCannotWriteFile,
                                      {FFileName.toStdString(), file.errorString().toStdString()}));
    // Reached only after a successful commit; after an error the document still counts as modified
    // and can be flushed again.
    FModified = false;
}

void TVxXMLConfig::LoadFromStream(QIODevice &stream)
{
    LoadFromBytes(stream.readAll());
}

void TVxXMLConfig::LoadFromBytes(const QByteArray &bytes)
{
    // An error here leaves the current document in place, with its edits.
    Flush();
    // The flag is not cleared here: loads keep giving an empty document, whatever the bytes hold,
    // until SetStartEmpty(false).
    if (FStartEmpty) {
        ResetDocument();
        FModified = false;
        return;
    }
    ParseDocument(bytes);
}

void TVxXMLConfig::ParseDocument(const QByteArray &bytes)
{
    // The new tree is built beside the current one. A parse error or a wrong root name throws
    // before the members change, so the old document survives a failed load.
    auto store = std::make_unique<ElementStore>();
    Element *root = nullptr;
    // The form templates are written in is read by the fast reader; anything else by Qt's.
    if (!IsBlank(bytes) && !ReadTemplateXmlFast(bytes, MaxDepth, *store, root)) {
        // The fast reader may have made elements before it gave up; a new store keeps them out of
        // the second attempt.
        store = std::make_unique<ElementStore>();
        root = ReadTemplateXmlGeneral(bytes, MaxDepth, *store);
    }
    if (!root)
        root = &store->Make(RootName);
    else if (root->name != RootName)
        throw EVexlinException(vexlin::files::FormatText(vx_const::sWrongRootElement,
                                                         {RootName, std::string(root->name)}));
    // Moving the store in destroys the old elements, so the root and the lookup cache have to
    // follow at once.
    FStore = std::move(store);
    FRoot = root;
    FLastLookup.clear();
    FModified = false;
}

void TVxXMLConfig::SaveToStream(QIODevice &stream)
{
    const QByteArray bytes = SaveToBytes();
    // A short write throws before Flush, so the document's own file is not touched and the
    // modified mark stays.
    if (stream.write(bytes) != bytes.size())
        throw EVexlinException(vexlin::files::FormatText(
            vx_const::sCannotWriteFile, {"-stream-", stream.errorString().toStdString()}));
    Flush();
}

QByteArray TVxXMLConfig::SaveToBytes() const
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    WriteElement(text, *FRoot, 0);
    return QByteArray(text.data(), qsizetype(text.size()));
}

void TVxXMLConfig::Clear()
{
    ResetDocument();
    FModified = true;
}

QString TVxXMLConfig::RootElementName() const
{
    return QString::fromUtf8(FRoot->name.data(), qsizetype(FRoot->name.size()));
}

// Returns the element that should hold the attribute, or null when an element on the way is
// missing; *attribute may be set even then. It points into path, so path must outlive its use.
const TVxXMLConfig::Element *TVxXMLConfig::FindElement(const std::string &path,
                                                       std::string_view *attribute) const
{
    // Readers ask for the keys of one object after another: the path of the last lookup is
    // mostly the path of this one. The elements behind their common part are not looked up again.
    const std::size_t common = std::size_t(
        std::mismatch(path.begin(), path.end(), FLastReadPath.begin(), FLastReadPath.end()).first
        - path.begin());
    std::size_t kept = 0;
    // An entry is reusable only if its whole segment and the slash after it match. After "A/B/X"
    // the cache holds (1, A) and (3, B): "A/B/Y" shares 4 characters and keeps both, while
    // "A/BC/X" shares 3 and keeps only A.
    while (kept < FLastLookup.size() && FLastLookup[kept].first < common
           && path[FLastLookup[kept].first] == '/')
        ++kept;
    FLastLookup.resize(kept);
    // Recorded even when the lookup fails, so that a load error can name the path that was asked
    // for.
    FLastReadPath = path;
    const Element *element = kept ? FLastLookup[kept - 1].second : FRoot;
    std::size_t start = kept ? FLastLookup[kept - 1].first + 1 : 0;
    // Each segment up to the last names an element; the last names the attribute.
    for (;;) {
        while (start < path.size() && path[start] == '/')
            ++start;
        if (start >= path.size())
            return nullptr; // no attribute: the path names nothing to read
        const std::size_t end = std::min(path.find('/', start), path.size());
        std::size_t next = end;
        while (next < path.size() && path[next] == '/')
            ++next;
        const std::string_view segment = std::string_view(path).substr(start, end - start);
        if (next >= path.size()) {
            *attribute = segment;
            return element;
        }
        // Once an element is missing the rest stay null, but the walk goes on to the last segment.
        // Only elements found enter the cache, so a missing one is looked for again next time.
        element = element ? element->Child(segment) : nullptr;
        if (element)
            FLastLookup.emplace_back(end, element);
        start = end;
    }
}

// Walks on its own instead of through FindElement, so asking for a line does not disturb
// LastReadPath().
int TVxXMLConfig::LineOf(const std::string &path) const
{
    std::vector<std::string_view> segments;
    SplitPath(path, segments);
    const Element *element = FRoot;
    int line = element->line;
    for (std::size_t i = 0; i + 1 < segments.size() && element; ++i) {
        element = element->Child(segments[i]);
        // Elements not read from a file have no line above 0; the nearest numbered element above
        // them answers instead.
        if (element && element->line > 0)
            line = element->line;
    }
    return line;
}

// Adds a child only where none of that name exists, so cached lookups still point at the first
// child of each name. The returned attribute name is a view into path.
TVxXMLConfig::Element &TVxXMLConfig::MakeElement(const std::string &path,
                                                 std::string_view *attribute)
{
    std::vector<std::string_view> &segments = FSegments;
    SplitPath(path, segments);
    Q_ASSERT_X(!segments.empty(), "TVxXMLConfig", "a key path names at least an attribute");
    Element *element = FRoot;
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
        Element *child = element->Find(segments[i]);
        if (!child) {
            child = &FStore->Make(segments[i]);
            element->AddChild(*child);
        }
        element = child;
    }
    *attribute = segments.empty() ? std::string_view() : segments.back();
    return *element;
}

// An empty path names no element below the root, so it counts the root's own children.
int TVxXMLConfig::ChildElementCount(const std::string &elementPath) const
{
    std::vector<std::string_view> segments;
    SplitPath(elementPath, segments);
    const Element *element = FRoot;
    for (const std::string_view segment : segments) {
        element = element->Child(segment);
        if (!element)
            return 0;
    }
    return element->childCount;
}

std::string TVxXMLConfig::GetValue(const std::string &path, const std::string &defaultValue) const
{
    std::string_view attribute;
    const Element *element = FindElement(path, &attribute);
    const std::string *value = element ? element->Value(attribute) : nullptr;
    return value ? *value : defaultValue;
}

bool TVxXMLConfig::HasValue(const std::string &path) const
{
    std::string_view attribute;
    const Element *element = FindElement(path, &attribute);
    return element && element->Value(attribute);
}

void TVxXMLConfig::SetValue(const std::string &path, const std::string &value)
{
    std::vector<std::string_view> segments;
    SplitPath(path, segments);
    // Tested before MakeElement, which needs at least one segment.
    if (segments.empty())
        return;
    // Converted first, so that the comparison below is with the form the document stores and an
    // unchanged value does not mark it modified.
    std::string text = DocumentText(value);
    std::string_view attribute;
    Element &element = MakeElement(path, &attribute);
    if (std::string *stored = element.Value(attribute)) {
        if (*stored != text) {
            *stored = std::move(text);
            FModified = true;
        }
        return;
    }
    // A newly made element has no attributes, so a path that had to be extended always ends up
    // here and sets the modified mark.
    element.AddAttribute(FStore->Name(DocumentText(std::string(attribute))), std::move(text));
    FModified = true;
}

int TVxXMLConfig::GetIntValue(const std::string &path, int defaultValue) const
{
    std::string_view attribute;
    const Element *element = FindElement(path, &attribute);
    const std::string *value = element ? element->Value(attribute) : nullptr;
    if (!value)
        return defaultValue;
    return ParseInt(*value).value_or(defaultValue);
}

void TVxXMLConfig::SetIntValue(const std::string &path, int value)
{
    SetValue(path, std::to_string(value));
}

bool TVxXMLConfig::GetBoolValue(const std::string &path, bool defaultValue) const
{
    // An absent attribute reads as empty text, which matches neither word and so gives the
    // default. The text is not trimmed: " True" gives the default too.
    const std::string text = GetValue(path, std::string());
    const QString upper = QString::fromStdString(text).toUpper();
    if (upper == QLatin1String("TRUE"))
        return true;
    if (upper == QLatin1String("FALSE"))
        return false;
    return defaultValue;
}

void TVxXMLConfig::SetBoolValue(const std::string &path, bool value)
{
    SetValue(path, value ? "True" : "False");
}
