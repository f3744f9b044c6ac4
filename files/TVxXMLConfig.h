#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QIODevice;

// The key-path store templates are written through. A path such as
// "Vexlin/Pages/Page1/Object3/Size/Left/Value" names, below the root element "CONFIG", the chain of
// elements Vexlin, Pages, Page1, Object3, Size, Left (each the first child of that name, names
// compared exactly) and the attribute named by the last segment. Reading never changes the
// document; writing creates missing elements, and writing the value already stored changes
// nothing, so Modified() reports only real changes.
//
// Loading checks everything it is given: malformed XML, elements nested past a sane depth and a
// root element of another name raise EVexlinException; a store never holds a broken document.
class TVxXMLConfig
{
public:
    static constexpr const char *RootName = "CONFIG";
    static constexpr int MaxDepth = 256; // deeper nesting is refused: no real template comes close

    TVxXMLConfig();
    ~TVxXMLConfig();
    TVxXMLConfig(const TVxXMLConfig &) = delete;
    TVxXMLConfig &operator=(const TVxXMLConfig &) = delete;

    // When set, the next load keeps the empty document instead of parsing (used before writing a
    // template into a fresh stream).
    void SetStartEmpty(bool startEmpty) { FStartEmpty = startEmpty; }

    // Binds the store to a file: a modified document goes to the old file first, then the new
    // file is read (a missing file gives an empty document).
    void SetFileName(const QString &fileName);

    const QString &FileName() const { return FFileName; }

    // Writes a modified document to its file (through a temporary file and a rename) and clears
    // the modified mark. Does nothing without a file name.
    void Flush();

    // Replaces the document with the one read from the stream (after flushing a modified
    // document to its file). An empty stream gives an empty document with the root "CONFIG".
    void LoadFromStream(QIODevice &stream);
    void LoadFromBytes(const QByteArray &bytes);
    // Writes the whole document (XML declaration, UTF-8), then flushes a modified document to its
    // file. The output depends only on the document: the same document gives the same bytes.
    void SaveToStream(QIODevice &stream);
    QByteArray SaveToBytes() const;

    // Empties the document (root element only) and marks it modified.
    void Clear();

    bool Modified() const { return FModified; }

    // Strings: UTF-8 in the engine, the attribute's text in the document.
    std::string GetValue(const std::string &path, const std::string &defaultValue) const;
    void SetValue(const std::string &path, const std::string &value);
    // Whether the attribute exists (an empty value exists).
    bool HasValue(const std::string &path) const;

    // Integers as decimal text; absent or not a number gives the default.
    int GetIntValue(const std::string &path, int defaultValue) const;
    void SetIntValue(const std::string &path, int value);

    // Booleans written "True"/"False"; read "TRUE"/"FALSE" in any case, else the default.
    bool GetBoolValue(const std::string &path, bool defaultValue) const;
    void SetBoolValue(const std::string &path, bool value);

    // The number of child elements of the element a path of element names ends at (every
    // segment an element, no attribute); 0 when there is no such element. Readers use it to check
    // a stored count against what the document really holds.
    int ChildElementCount(const std::string &elementPath) const;

    // The name of the root element of the document (for diagnostics).
    QString RootElementName() const;

    // For load errors: the path read last (by any Get... or HasValue), and the line in the file
    // read of the deepest element of a path that the document holds (the key's own element, or
    // the nearest one above it when the key is missing); 0 when none was read from a file.
    const std::string &LastReadPath() const { return FLastReadPath; }

    int LineOf(const std::string &path) const;

    struct Element;
    struct ElementStore;

private:
    void ResetDocument();
    void ParseDocument(const QByteArray &bytes);
    const Element *FindElement(const std::string &path, std::string_view *attribute) const;
    Element &MakeElement(const std::string &path, std::string_view *attribute);

    std::unique_ptr<ElementStore> FStore; // owns every element of the document
    Element *FRoot = nullptr; // in FStore
    QString FFileName;
    bool FModified = false;
    bool FStartEmpty = false;
    mutable std::string FLastReadPath; // a diagnostic, not part of the document
    // The elements the last lookup (FLastReadPath) went through, each with the offset where its
    // segment ends in that path: a cache, not part of the document.
    mutable std::vector<std::pair<std::size_t, const Element *>> FLastLookup;
    mutable std::vector<std::string_view> FSegments; // reused by every lookup
};
