#include "files/TVxXMLConfig.h"

#include "files/internal/FileTexts.h"
#include "model/EVexlinException.h"
#include "resources/vx_const_files.h"

#include <QFile>
#include <QIODevice>
#include <QSaveFile>
#include <QXmlStreamReader>

#include <utility>
#include <vector>

struct TVxXMLConfig::Element
{
    explicit Element(QString elementName)
        : name(std::move(elementName))
    {
    }

    const Element *Child(const QString &childName) const
    {
        for (const auto &child : children)
            if (child->name == childName)
                return child.get();
        return nullptr;
    }

    Element &MakeChild(const QString &childName)
    {
        for (auto &child : children)
            if (child->name == childName)
                return *child;
        children.push_back(std::make_unique<Element>(childName));
        return *children.back();
    }

    const QString *Attribute(const QString &attributeName) const
    {
        for (const auto &[key, value] : attributes)
            if (key == attributeName)
                return &value;
        return nullptr;
    }

    QString name;
    std::vector<std::pair<QString, QString>> attributes; // in document order
    std::vector<std::unique_ptr<Element>> children; // in document order
    int line = 0; // where its start tag is in the file read; 0 for an element made by writing
};

namespace {

// Splits a key path into element names and the final attribute name. Empty segments (a leading
// "/" for an absolute path, or doubled separators) name nothing: every path is relative to the
// root element.
std::vector<QString> SplitPath(const std::string &path)
{
    std::vector<QString> segments;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        if (end > start)
            segments.push_back(QString::fromUtf8(path.data() + start, qsizetype(end - start)));
        start = end + 1;
    }
    return segments;
}

bool IsXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF)
        || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

void AppendEscaped(QString &out, const QString &text)
{
    for (const char32_t c : text.toUcs4()) {
        switch (c) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        // Line breaks and tabs inside attributes would be turned into spaces by every reader:
        // character references keep string lists intact.
        case '\t':
            out += QLatin1String("&#9;");
            break;
        case '\n':
            out += QLatin1String("&#10;");
            break;
        case '\r':
            out += QLatin1String("&#13;");
            break;
        default:
            // XML cannot carry control characters at all, not even as references.
            if (!IsXmlChar(c))
                out += QChar(0xFFFD);
            else
                out += QString::fromUcs4(&c, 1);
        }
    }
}

void WriteElement(QString &out, const TVxXMLConfig::Element &element, int depth)
{
    const QString indent(depth * 2, QLatin1Char(' '));
    out += indent;
    out += QLatin1Char('<');
    out += element.name;
    for (const auto &[key, value] : element.attributes) {
        out += QLatin1Char(' ');
        out += key;
        out += QLatin1String("=\"");
        AppendEscaped(out, value);
        out += QLatin1Char('"');
    }
    if (element.children.empty()) {
        out += QLatin1String("/>\n");
        return;
    }
    out += QLatin1String(">\n");
    for (const auto &child : element.children)
        WriteElement(out, *child, depth + 1);
    out += indent;
    out += QLatin1String("</");
    out += element.name;
    out += QLatin1String(">\n");
}

bool IsBlank(const QByteArray &bytes)
{
    for (const char c : bytes)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return false;
    return true;
}

[[noreturn]] void ThrowMalformed(const QXmlStreamReader &reader, const QString &why)
{
    throw EVexlinException(vexlin::files::Compose(
        vx_const::sErrorLoadingReport,
        vexlin::files::FormatText(vx_const::sMalformedXml,
                                  {std::to_string(reader.lineNumber()),
                                   std::to_string(reader.columnNumber()), why.toStdString()})));
}

} // namespace

TVxXMLConfig::TVxXMLConfig()
    : FRoot(std::make_unique<Element>(QString::fromLatin1(RootName)))
{
}

TVxXMLConfig::~TVxXMLConfig() = default;

void TVxXMLConfig::SetFileName(const QString &fileName)
{
    if (fileName == FFileName)
        return;
    Flush();
    FFileName = fileName;
    QFile file(fileName);
    if (fileName.isEmpty() || !file.exists()) {
        FRoot = std::make_unique<Element>(QString::fromLatin1(RootName));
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
    QSaveFile file(FFileName);
    const QByteArray bytes = SaveToBytes();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EVexlinException(
            vexlin::files::FormatText(vx_const::sCannotWriteFile,
                                      {FFileName.toStdString(), file.errorString().toStdString()}));
    FModified = false;
}

void TVxXMLConfig::LoadFromStream(QIODevice &stream)
{
    LoadFromBytes(stream.readAll());
}

void TVxXMLConfig::LoadFromBytes(const QByteArray &bytes)
{
    Flush();
    if (FStartEmpty) {
        FRoot = std::make_unique<Element>(QString::fromLatin1(RootName));
        FModified = false;
        return;
    }
    ParseDocument(bytes);
}

void TVxXMLConfig::ParseDocument(const QByteArray &bytes)
{
    auto root = std::unique_ptr<Element>();
    if (!IsBlank(bytes)) {
        QXmlStreamReader reader(bytes);
        reader.setNamespaceProcessing(false);
        std::vector<Element *> open; // the chain from the root to the element being read
        while (!reader.atEnd()) {
            const QXmlStreamReader::TokenType token = reader.readNext();
            if (token == QXmlStreamReader::DTD)
                ThrowMalformed(reader, QStringLiteral("document type declarations are not read"));
            if (token == QXmlStreamReader::StartElement) {
                if (int(open.size()) >= MaxDepth)
                    ThrowMalformed(reader, QString::fromLatin1(vx_const::sXmlTooDeep));
                auto element = std::make_unique<Element>(reader.name().toString());
                element->line = int(reader.lineNumber());
                for (const QXmlStreamAttribute &attribute : reader.attributes())
                    element->attributes.emplace_back(attribute.qualifiedName().toString(),
                                                     attribute.value().toString());
                Element *raw = element.get();
                if (open.empty())
                    root = std::move(element);
                else
                    open.back()->children.push_back(std::move(element));
                open.push_back(raw);
            } else if (token == QXmlStreamReader::EndElement && !open.empty()) {
                open.pop_back();
            }
        }
        if (reader.hasError())
            ThrowMalformed(reader, reader.errorString());
    }
    if (!root)
        root = std::make_unique<Element>(QString::fromLatin1(RootName));
    else if (root->name != QLatin1String(RootName))
        throw EVexlinException(vexlin::files::FormatText(vx_const::sWrongRootElement,
                                                         {RootName, root->name.toStdString()}));
    FRoot = std::move(root);
    FModified = false;
}

void TVxXMLConfig::SaveToStream(QIODevice &stream)
{
    const QByteArray bytes = SaveToBytes();
    if (stream.write(bytes) != bytes.size())
        throw EVexlinException(vexlin::files::FormatText(
            vx_const::sCannotWriteFile, {"-stream-", stream.errorString().toStdString()}));
    Flush();
}

QByteArray TVxXMLConfig::SaveToBytes() const
{
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    WriteElement(text, *FRoot, 0);
    return text.toUtf8();
}

void TVxXMLConfig::Clear()
{
    FRoot = std::make_unique<Element>(QString::fromLatin1(RootName));
    FModified = true;
}

QString TVxXMLConfig::RootElementName() const
{
    return FRoot->name;
}

const TVxXMLConfig::Element *TVxXMLConfig::FindElement(const std::string &path,
                                                       std::string *attribute) const
{
    FLastReadPath = path;
    const std::vector<QString> segments = SplitPath(path);
    if (segments.empty())
        return nullptr;
    const Element *element = FRoot.get();
    for (std::size_t i = 0; i + 1 < segments.size() && element; ++i)
        element = element->Child(segments[i]);
    *attribute = segments.back().toStdString();
    return element;
}

int TVxXMLConfig::LineOf(const std::string &path) const
{
    const std::vector<QString> segments = SplitPath(path);
    const Element *element = FRoot.get();
    int line = element ? element->line : 0;
    for (std::size_t i = 0; i + 1 < segments.size() && element; ++i) {
        element = element->Child(segments[i]);
        if (element && element->line > 0)
            line = element->line;
    }
    return line;
}

TVxXMLConfig::Element &TVxXMLConfig::MakeElement(const std::string &path, std::string *attribute)
{
    const std::vector<QString> segments = SplitPath(path);
    Q_ASSERT_X(!segments.empty(), "TVxXMLConfig", "a key path names at least an attribute");
    Element *element = FRoot.get();
    for (std::size_t i = 0; i + 1 < segments.size(); ++i)
        element = &element->MakeChild(segments[i]);
    *attribute = segments.empty() ? std::string() : segments.back().toStdString();
    return *element;
}

int TVxXMLConfig::ChildElementCount(const std::string &elementPath) const
{
    const Element *element = FRoot.get();
    for (const QString &segment : SplitPath(elementPath)) {
        element = element->Child(segment);
        if (!element)
            return 0;
    }
    return int(element->children.size());
}

std::string TVxXMLConfig::GetValue(const std::string &path, const std::string &defaultValue) const
{
    std::string attribute;
    const Element *element = FindElement(path, &attribute);
    if (!element)
        return defaultValue;
    const QString *value = element->Attribute(QString::fromStdString(attribute));
    return value ? value->toStdString() : defaultValue;
}

bool TVxXMLConfig::HasValue(const std::string &path) const
{
    std::string attribute;
    const Element *element = FindElement(path, &attribute);
    return element && element->Attribute(QString::fromStdString(attribute));
}

void TVxXMLConfig::SetValue(const std::string &path, const std::string &value)
{
    if (SplitPath(path).empty())
        return;
    const QString text = QString::fromStdString(value);
    std::string attribute;
    Element &element = MakeElement(path, &attribute);
    const QString name = QString::fromStdString(attribute);
    for (auto &[key, stored] : element.attributes) {
        if (key == name) {
            if (stored != text) {
                stored = text;
                FModified = true;
            }
            return;
        }
    }
    element.attributes.emplace_back(name, text);
    FModified = true;
}

int TVxXMLConfig::GetIntValue(const std::string &path, int defaultValue) const
{
    std::string attribute;
    const Element *element = FindElement(path, &attribute);
    const QString *value =
        element ? element->Attribute(QString::fromStdString(attribute)) : nullptr;
    if (!value)
        return defaultValue;
    bool ok = false;
    const int number = value->trimmed().toInt(&ok, 10);
    return ok ? number : defaultValue;
}

void TVxXMLConfig::SetIntValue(const std::string &path, int value)
{
    SetValue(path, std::to_string(value));
}

bool TVxXMLConfig::GetBoolValue(const std::string &path, bool defaultValue) const
{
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
