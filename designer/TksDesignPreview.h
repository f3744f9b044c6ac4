#pragma once

#include <string>

class TksDesignDocument;
class TksObject;

// F9: the template as it stands, prepared over the data the designer has open and shown in the
// preview window (modal: the designer waits until it is closed). The template is prepared in a
// copy, so that neither the preparation nor the preview's page editing touches the objects being
// edited.
struct TksPreviewOutcome
{
    bool Shown = false;
    std::string Error; // the preparation's error text; empty when it succeeded
    TksObject *Object = nullptr; // the document's object the error names, if any; not owned
};

TksPreviewOutcome PreviewTemplate(TksDesignDocument &document);

// The object of the document an error text names: the first word of the text that is the name
// of one of its views (else of a band or page). nullptr when none is named.
TksObject *ObjectNamedIn(const std::string &errorText, TksDesignDocument &document);
