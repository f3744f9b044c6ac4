#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <vector>

class TksObject;
class TksPage;
class TksReport;
class TksView;

// Where an object sits in a template: its page's index and its index in the page's object list
// (-1 for the page itself). Undo commands keep refs rather than pointers: undoing a deletion
// makes the object again, at the same place.
struct TksObjectRef
{
    int Page = -1;
    int Index = -1;

    bool IsPage() const { return Index < 0; }

    friend bool operator==(const TksObjectRef &, const TksObjectRef &) = default;
    friend auto operator<=>(const TksObjectRef &, const TksObjectRef &) = default;
};

// One template being edited: the report it lives in, its file, its undo stack and the signals
// that keep the designer's views of it in step. The report belongs to the caller (its owner
// holds the datasets the template reads); the document changes it only through the commands of
// its undo stack and the loads below, and is the report the designer's model hook reports to.
class TksDesignDocument : public QObject
{
    Q_OBJECT

public:
    explicit TksDesignDocument(TksReport &report, QObject *parent = nullptr);
    ~TksDesignDocument() override;

    TksReport &Report() const { return FReport; }

    QUndoStack &UndoStack() { return FUndoStack; }

    // An empty template: one report page with the default paper, no bands.
    void NewTemplate();
    // Reads a ".vxf" or binary template; the file name is kept for saving only for ".vxf".
    // Raises the reader's error and leaves the document as it was.
    void Open(const QString &fileName);
    // Writes the template in the XML form (through a temporary file and a rename) and makes the
    // file the document's. Raises vexlin::Exception with the reason when it cannot be written.
    void Save(const QString &fileName);
    // Replaces the template with one read from bytes (recovery, the preview's page editing):
    // the document is modified and has no file.
    void LoadRecovered(const QByteArray &bytes, const QString &originalFileName);

    // The template as saved: the XML writer's bytes.
    QByteArray TemplateBytes() const;

    // The file the template came from or was saved to last; empty for a new template. A binary
    // template keeps its name here but HasSaveTarget is false: it is saved as ".vxf" elsewhere.
    const QString &FileName() const { return FFileName; }

    bool HasSaveTarget() const { return FSaveTarget; }

    bool IsModified() const { return !FUndoStack.isClean(); }

    // Objects by place and back.
    int PageCount() const;
    TksPage &Page(int index) const;
    TksObject *Resolve(const TksObjectRef &ref) const;
    TksObjectRef RefOf(const TksObject &object) const; // Page -1 when not in this template
    bool Holds(const TksObject &object) const;
    // Whether the address is that of a page or object of the template: compares addresses only,
    // so it is safe for an object that may have been freed.
    bool IsLive(const TksObject *object) const;

    // Every view of a page in list order (bands included).
    std::vector<TksView *> ViewsOf(int page) const;

    // The template read back from bytes the writer made, keeping the undo history (the commands
    // that change the report's own settings). Emits TemplateReset.
    void ReplaceTemplate(const QByteArray &bytes);

    // Called by the commands and the model hook; each emits the signal of the same meaning.
    void NotifyObjectChanged(TksObject &object);
    void NotifyStructureChanged(int page);
    void NotifyPagesChanged();

signals:
    // The whole template was replaced: every object pointer held so far is gone.
    void TemplateReset();
    // Objects of the page were added, removed or reordered: object pointers of it may be gone.
    void StructureChanged(int page);
    // Pages were added, removed or reordered.
    void PagesChanged();
    // One object's state changed (geometry, a property, its name).
    void ObjectChanged(TksObject *object);
    void ModifiedChanged(bool modified);
    void FileNameChanged(const QString &fileName);

private:
    void AfterLoad(const QString &fileName, bool saveTarget);

    TksReport &FReport; // not owned
    QUndoStack FUndoStack;
    QString FFileName;
    bool FSaveTarget = false;
};
