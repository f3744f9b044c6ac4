/*
 * Builds the element tree from Qt's token stream, with its own stack of open elements instead of
 * recursion. A start tag makes an element, hangs it on the top of the stack and pushes it; an end
 * tag pops. Refusals leave as exceptions, so no partial tree is returned.
 */
#include "files/internal/FileTexts.h"
#include "files/internal/TVxXMLElement.h"
#include "files/internal/TemplateXmlReaders.h"
#include "model/EVexlinException.h"
#include "resources/vx_const_files.h"

#include <QXmlStreamReader>

#include <vector>

namespace {

[[noreturn]] void ThrowMalformed(const QXmlStreamReader &reader, const QString &why)
{
    throw EVexlinException(vexlin::files::Compose(
        vx_const::sErrorLoadingReport,
        vexlin::files::FormatText(vx_const::sMalformedXml,
                                  {std::to_string(reader.lineNumber()),
                                   std::to_string(reader.columnNumber()), why.toStdString()})));
}

} // namespace

TVxXMLConfig::Element *ReadTemplateXmlGeneral(const QByteArray &bytes, int maxDepth,
                                              TVxXMLConfig::ElementStore &store)
{
    using Element = TVxXMLConfig::Element;
    Element *root = nullptr;
    QXmlStreamReader reader(bytes);
    // An undeclared prefix is then no error, as in the fast reader.
    reader.setNamespaceProcessing(false);
    std::vector<Element *> open; // the chain from the root to the element being read
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::DTD)
            ThrowMalformed(reader, QStringLiteral("document type declarations are not read"));
        if (token == QXmlStreamReader::StartElement) {
            // The stack holds only ancestors here: with maxDepth 2 a grandchild of the root meets
            // two open elements and is refused, the same limit as in ReadTemplateXmlFast.
            if (int(open.size()) >= maxDepth)
                ThrowMalformed(reader, QString::fromLatin1(vx_const::sXmlTooDeep));
            Element &element = store.Make(reader.name().toString().toStdString());
            element.line = int(reader.lineNumber());
            for (const QXmlStreamAttribute &attribute : reader.attributes())
                element.AddAttribute(store.Name(attribute.qualifiedName().toString().toStdString()),
                                     attribute.value().toString().toStdString());
            if (open.empty())
                root = &element;
            else
                open.back()->AddChild(element);
            open.push_back(&element);
        } else if (token == QXmlStreamReader::EndElement && !open.empty()) {
            open.pop_back();
        }
    }
    // atEnd() is also true after an error, so only this test tells a broken document from a
    // finished one.
    if (reader.hasError())
        ThrowMalformed(reader, reader.errorString());
    return root;
}
