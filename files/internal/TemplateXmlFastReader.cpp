/*
 * Turns the bytes of a plainly written XML document into an element tree in one forward pass,
 * without Qt's parser. A single cursor moves through the text, with a line counter and a depth
 * counter beside it. Elements and their content are read by two methods that call each other, so
 * the call stack mirrors the open tags. Attribute values and comments are checked as UTF-8 on the
 * way. A false from any step goes straight up to the caller with no backtracking, so one reader
 * object serves for one read.
 */
#include "files/internal/TVxXMLElement.h"
#include "files/internal/TemplateXmlReaders.h"

#include <QString>

#include <cstdint>
#include <string_view>
#include <vector>

namespace {

bool IsXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// ':' counts as a letter, so a prefixed name such as a:b is one name and namespaces are not looked
// at.
bool IsNameStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
}

bool IsNamePart(char c)
{
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Leaves out the surrogates 0xD800 to 0xDFFF, 0xFFFE, 0xFFFF and the control characters below 0x20
// other than tab, LF and CR. Multi-byte UTF-8 and character references are both tested here.
bool IsXmlChar(std::uint32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF)
        || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Reads one document; every method answers false at the first thing outside the form.
class FastReader
{
public:
    FastReader(std::string_view text, int maxDepth, TVxXMLConfig::ElementStore &store)
        : m_text(text)
        , m_maxDepth(maxDepth)
        , m_store(store)
    {
    }

    bool Read(TVxXMLConfig::Element *&root)
    {
        if (m_text.substr(0, 3) == "\xEF\xBB\xBF")
            m_pos = 3;
        // The declaration is tried before any blank is skipped, so it counts only at the very
        // start. After a blank it would reach ReadElement, where '?' cannot start a name; a
        // document type fails there in the same way on its '!'.
        if (!SkipDeclaration() || !SkipMisc() || !At('<'))
            return false;
        TVxXMLConfig::Element *document = nullptr;
        if (!ReadElement(document) || !SkipMisc() || m_pos != m_text.size())
            return false;
        root = document;
        return true;
    }

private:
    bool At(char c) const { return m_pos < m_text.size() && m_text[m_pos] == c; }

    // Relies on m_pos never passing the end of m_text, since substr throws beyond it. Near the end
    // the piece is shorter than the prefix and simply compares unequal.
    bool StartsWith(std::string_view prefix) const
    {
        return m_text.substr(m_pos, prefix.size()) == prefix;
    }

    // Needs m_pos to be inside the text. CRLF counts as one line, by its LF. Code that moves m_pos
    // without this method must pass over text that holds no line break, or the lines of later
    // elements go wrong.
    void Advance()
    {
        if (m_text[m_pos] == '\n')
            ++m_line;
        ++m_pos;
    }

    void SkipSpace()
    {
        while (m_pos < m_text.size() && IsXmlSpace(m_text[m_pos]))
            Advance();
    }

    // <?xml version="1.0" encoding="UTF-8"?>, the only declaration templates are written with.
    bool SkipDeclaration()
    {
        if (!StartsWith("<?xml"))
            return true;
        const std::size_t end = m_text.find("?>", m_pos);
        if (end == std::string_view::npos)
            return false;
        const std::string_view declaration = m_text.substr(m_pos, end + 2 - m_pos);
        // Compared byte for byte, so single quotes, another spacing or a standalone part go to the
        // general reader. "<?xml-stylesheet" also gets this far and fails here.
        if (declaration != "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
            && declaration != "<?xml version=\"1.0\"?>")
            return false;
        m_pos = end + 2;
        return true;
    }

    // Blanks and comments, between elements and around the root.
    bool SkipMisc()
    {
        for (;;) {
            SkipSpace();
            if (!StartsWith("<!--"))
                return true;
            if (!SkipComment())
                return false;
        }
    }

    bool SkipComment()
    {
        // The search starts after the four characters of "<!--", so their dashes cannot close the
        // comment. The first "--" found decides: "<!-- a --->" fails, because "---" stands where
        // "-->" must.
        const std::size_t end = m_text.find("--", m_pos + 4);
        // "--" may only close a comment.
        if (end == std::string_view::npos || m_text.substr(end, 3) != "-->")
            return false;
        const std::string_view body = m_text.substr(m_pos + 4, end - m_pos - 4);
        if (!IsValidText(body))
            return false;
        while (m_pos < end + 3)
            Advance();
        return true;
    }

    bool ReadName(std::string_view &name)
    {
        const std::size_t start = m_pos;
        if (m_pos >= m_text.size() || !IsNameStart(m_text[m_pos]))
            return false;
        while (m_pos < m_text.size() && IsNamePart(m_text[m_pos]))
            ++m_pos;
        // A name that goes on in other characters is beyond this reader.
        if (m_pos < m_text.size() && static_cast<unsigned char>(m_text[m_pos]) >= 0x80)
            return false;
        name = m_text.substr(start, m_pos - start);
        return true;
    }

    bool ReadElement(TVxXMLConfig::Element *&result)
    {
        // Counts the root as 1, and bounds the recursion through ReadContent as well as the tree.
        // A failure leaves the count raised, which does no harm because it ends the whole read.
        if (++m_depth > m_maxDepth)
            return false;
        ++m_pos; // '<'
        std::string_view name;
        if (!ReadName(name))
            return false;
        TVxXMLConfig::Element &element = m_store.Make(name);
        bool empty = false;
        if (!ReadAttributes(element, empty))
            return false;
        element.line = m_line;
        if (!empty && !ReadContent(element, name))
            return false;
        --m_depth;
        result = &element;
        return true;
    }

    bool ReadAttributes(TVxXMLConfig::Element &element, bool &empty)
    {
        for (;;) {
            // Tells below whether a blank was passed: in <a x="1"y="2"> the cursor has not moved
            // before y, which fails. The two tag ends are tested first and need no blank, as in
            // <a/>.
            const std::size_t before = m_pos;
            SkipSpace();
            if (StartsWith("/>")) {
                m_pos += 2;
                empty = true;
                return true;
            }
            if (At('>')) {
                ++m_pos;
                return true;
            }
            // Attributes are apart from the name and from each other.
            std::string_view key;
            if (m_pos == before || !ReadName(key))
                return false;
            SkipSpace();
            if (!At('='))
                return false;
            ++m_pos;
            SkipSpace();
            std::string value;
            // A key the element already has is refused before it is added, so no attribute is
            // stored twice.
            if (!ReadValue(value) || element.Value(key))
                return false;
            element.AddAttribute(m_store.Name(key), std::move(value));
        }
    }

    bool ReadValue(std::string &value)
    {
        if (!At('"') && !At('\''))
            return false;
        const char quote = m_text[m_pos++];
        const std::size_t start = m_pos;
        const std::size_t end = m_text.find(quote, start);
        if (end == std::string_view::npos)
            return false;
        const std::string_view raw = m_text.substr(start, end - start);
        // Jumps over the value without counting lines; that holds because both ways on from here
        // refuse a raw line break.
        m_pos = end + 1;
        if (raw.find('&') == std::string_view::npos) {
            if (!IsValidText(raw) || raw.find('<') != std::string_view::npos)
                return false;
            value.assign(raw);
            return true;
        }
        return Decode(raw, value);
    }

    // Entity and character references, checked as the general reader checks them.
    static bool Decode(std::string_view raw, std::string &out)
    {
        // For "a&lt;b" the first round appends "a", finds ';' at 4, decodes "lt" and goes on at 5;
        // the second finds no '&', appends "b" and returns. A value that ends in a reference
        // leaves through the loop condition instead.
        for (std::size_t i = 0; i < raw.size();) {
            const std::size_t amp = raw.find('&', i);
            const std::string_view plain = raw.substr(i, amp - i);
            if (!IsValidText(plain) || plain.find('<') != std::string_view::npos)
                return false;
            out.append(plain);
            if (amp == std::string_view::npos)
                return true;
            const std::size_t semicolon = raw.find(';', amp);
            if (semicolon == std::string_view::npos)
                return false;
            if (!AppendReference(raw.substr(amp + 1, semicolon - amp - 1), out))
                return false;
            i = semicolon + 1;
        }
        return true;
    }

    static bool AppendReference(std::string_view reference, std::string &out)
    {
        static const std::pair<std::string_view, char> kPredefined[] = {
            {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
        for (const auto &[name, c] : kPredefined) {
            if (reference == name) {
                out += c;
                return true;
            }
        }
        // Ten characters hold '#', 'x' and eight digits. The lower bound makes reading
        // reference[1] possible; "#x" passes it and fails on its empty digits.
        if (reference.size() < 2 || reference[0] != '#' || reference.size() > 10)
            return false;
        const bool hex = reference[1] == 'x';
        const std::string_view digits = reference.substr(hex ? 2 : 1);
        if (digits.empty())
            return false;
        std::uint32_t code = 0;
        for (const char c : digits) {
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            if (digit < 0)
                return false;
            code = code * (hex ? 16 : 10) + std::uint32_t(digit);
            // Tested after every digit, so code is at most 0x10FFFF before the next multiplication
            // and cannot overflow 32 bits. "#x41" goes 4, then 4 * 16 + 5 - 4 = 65, which is 'A'.
            if (code > 0x10FFFF)
                return false;
        }
        // Tab, LF and CR pass here though IsValidText refuses them raw: written as a reference,
        // such as "&#10;", they are meant literally and are kept.
        if (!IsXmlChar(code))
            return false;
        const char32_t c = code;
        out += QString::fromUcs4(&c, 1).toStdString();
        return true;
    }

    // UTF-8 of XML characters only, and none that a value would have normalised: tabs and line
    // breaks in values become blanks in the general reader, which this one leaves to it.
    static bool IsValidText(std::string_view text)
    {
        for (std::size_t i = 0; i < text.size();) {
            const auto lead = static_cast<unsigned char>(text[i]);
            if (lead < 0x80) {
                if (lead < 0x20)
                    return false;
                ++i;
                continue;
            }
            // Zero marks a byte that cannot lead: a continuation byte, or 0xC0 and 0xC1, which
            // could only begin overlong forms.
            const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
            if (length == 0 || lead > 0xF4 || i + length > text.size())
                return false;
            // The shift keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for two, three or four
            // bytes. E2 82 AC gives 0x2, then 0x82, then 0x20AC.
            std::uint32_t code = lead & (0x7F >> length);
            for (int k = 1; k < length; ++k) {
                const auto next = static_cast<unsigned char>(text[i + k]);
                if ((next & 0xC0) != 0x80)
                    return false;
                code = (code << 6) | (next & 0x3F);
            }
            const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
            // Refuses a character spelled in more bytes than it needs: E0 80 AF decodes to 0x2F,
            // below the 0x800 where three bytes begin.
            if (code < smallest[length] || !IsXmlChar(code))
                return false;
            i += length;
        }
        return true;
    }

    bool ReadContent(TVxXMLConfig::Element &element, std::string_view name)
    {
        for (;;) {
            SkipSpace();
            if (m_pos >= m_text.size() || !At('<'))
                return false; // text, or the end before the end tag
            if (StartsWith("</")) {
                m_pos += 2;
                std::string_view closing;
                if (!ReadName(closing) || closing != name)
                    return false;
                SkipSpace();
                if (!At('>'))
                    return false;
                ++m_pos;
                return true;
            }
            if (StartsWith("<!--")) {
                if (!SkipComment())
                    return false;
                continue;
            }
            // Must follow the comment test, since "<!--" begins with "<!" too. CDATA sections stop
            // here.
            if (StartsWith("<!") || StartsWith("<?"))
                return false;
            TVxXMLConfig::Element *child = nullptr;
            if (!ReadElement(child))
                return false;
            // Attached only after its own end tag was read, so children stand in document order
            // and each is complete.
            element.AddChild(*child);
        }
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    int m_line = 1;
    int m_depth = 0;
    int m_maxDepth;
    TVxXMLConfig::ElementStore &m_store;
};

} // namespace

bool ReadTemplateXmlFast(const QByteArray &bytes, int maxDepth, TVxXMLConfig::ElementStore &store,
                         TVxXMLConfig::Element *&root)
{
    // The reader views the bytes without copying them, so they must stay unchanged until Read
    // returns.
    FastReader reader(std::string_view(bytes.constData(), std::size_t(bytes.size())), maxDepth,
                      store);
    return reader.Read(root);
}
