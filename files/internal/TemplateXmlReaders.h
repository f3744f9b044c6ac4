#pragma once

#include "files/TVxXMLConfig.h"

#include <QByteArray>

// The two readers of the store's document. Both build the same element tree (names, attributes,
// children, the line of each start tag); the fast one reads only the form templates are written
// in, the general one any XML.

// Builds the tree straight from the bytes of a document in the form templates are written in:
// UTF-8, the XML declaration the writer puts first, comments, elements with attributes (the
// predefined entities and character references in values), blanks between them. That form is
// read several times faster than Qt's reader reads it, which is what makes a template of a
// hundred thousand objects load in a second or two.
//
// Anything outside the form (another encoding or declaration, a document type, processing
// instructions, text, CDATA, tabs or line breaks inside a value or a comment, names beyond
// ASCII, nesting deeper than maxDepth) and anything malformed answers false with root untouched,
// for the general reader to read or to refuse with its reasons; the store may then hold elements
// that belong to nothing.
bool ReadTemplateXmlFast(const QByteArray &bytes, int maxDepth, TVxXMLConfig::ElementStore &store,
                         TVxXMLConfig::Element *&root);

// Qt's reader: any XML but document types, at most maxDepth elements deep. Raises
// EVexlinException with the line, the column and the reason of what is malformed; nullptr for a
// document without elements.
TVxXMLConfig::Element *ReadTemplateXmlGeneral(const QByteArray &bytes, int maxDepth,
                                              TVxXMLConfig::ElementStore &store);
