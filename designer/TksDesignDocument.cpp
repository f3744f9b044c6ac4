/*
 * Loads, saves and replaces the template inside one report, and converts between object pointers
 * and their places. New, opened and recovered templates all go through AfterLoad, which makes the
 * report the current one, empties the undo history and then tells the views. Whether the document
 * is modified is read off the undo stack's clean mark, so there is no separate flag to keep in
 * step. Commands change the model themselves and call the Notify methods afterwards.
 */
#include "designer/TksDesignDocument.h"

#include "designer/TksDesignerHook.h"
#include "engine/TksReport.h"
#include "files/TksTemplateFile.h"
#include "files/TksXMLTemplate.h"
#include "model/TksGlobals.h"
#include "model/TksTemplateState.h"
#include "model/pages/TksPage.h"
#include "model/pages/TksPages.h"
#include "model/views/TksView.h"
#include "platform/DateTimeFormat.h"
#include "platform/Exception.h"
#include "platform/MessageText.h"
#include "resources/vx_const_designer.h"

#include <QDateTime>
#include <QSaveFile>

namespace {

// Local time, cut to whole seconds. A date or time part that cannot be encoded counts as 0.
double NowAsDays()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    return vexlin::encodeDate(date.year(), date.month(), date.day()).value_or(0)
        + vexlin::encodeTime(time.hour(), time.minute(), time.second(), 0).value_or(0);
}

} // namespace

TksDesignDocument::TksDesignDocument(TksReport &report, QObject *parent)
    : QObject(parent)
    , FReport(report)
{
    connect(&FUndoStack, &QUndoStack::cleanChanged, this,
            [this](bool clean) { emit ModifiedChanged(!clean); });
}

TksDesignDocument::~TksDesignDocument()
{
    // The stack tells of its clean state as it goes; whoever listened may be gone already.
    FUndoStack.blockSignals(true);
}

void TksDesignDocument::NewTemplate()
{
    // Prepared aside, so the report keeps its present template until the swap below.
    TksTemplateState fresh(FReport);
    fresh.Title.clear();
    fresh.Script.clear();
    fresh.Comments.clear();
    fresh.KeyWords.clear();
    fresh.Subject.clear();
    fresh.DoublePass = 0;
    fresh.PrintToDefault = -1;
    fresh.ReportCreateDate = NowAsDays();
    fresh.ReportLastChange = fresh.ReportCreateDate;
    fresh.ReportVersionBuild.clear();
    fresh.ReportVersionMajor.clear();
    fresh.ReportVersionMinor.clear();
    fresh.ReportVersionRelease.clear();
    fresh.ReportAutor.clear();
    {
        const TksNamesUnchecked unchecked;
        fresh.Pages.Add("TksPageReport");
    }
    FReport.SwapTemplate(fresh);
    FReport.FFileName.clear();
    AfterLoad(QString(), false);
}

void TksDesignDocument::Open(const QString &fileName)
{
    {
        // The names of the template read are its own; they are not held against the template
        // it replaces.
        const TksNamesUnchecked unchecked;
        LoadTemplateFile(FReport, fileName.toStdString());
    }
    // Reached only when the read did not throw, so after a failure the file name, save target and
    // undo history still belong to the old template.
    AfterLoad(fileName, IsXMLTemplateName(fileName.toStdString()));
}

// The original name is kept, and it becomes the save target if it names an XML template. With the
// clean mark reset, undoing cannot make the document unmodified; a save can.
void TksDesignDocument::LoadRecovered(const QByteArray &bytes, const QString &originalFileName)
{
    {
        const TksNamesUnchecked unchecked;
        LoadXMLTemplateBytes(FReport, bytes);
    }
    AfterLoad(originalFileName,
              !originalFileName.isEmpty() && IsXMLTemplateName(originalFileName.toStdString()));
    // Recovered work is not on disk yet.
    FUndoStack.resetClean();
    emit ModifiedChanged(true);
}

void TksDesignDocument::AfterLoad(const QString &fileName, bool saveTarget)
{
    ksCurrentReport = &FReport;
    // Name and target are set before the stack is cleared, because clearing can emit signals whose
    // slots may ask for them.
    FFileName = fileName;
    FSaveTarget = saveTarget;
    FUndoStack.clear();
    FUndoStack.setClean();
    emit TemplateReset();
    emit FileNameChanged(FFileName);
    emit ModifiedChanged(false);
}

void TksDesignDocument::Save(const QString &fileName)
{
    // An unchanged template keeps its dates wherever it is saved, so saving it again gives the
    // same bytes.
    if (IsModified())
        FReport.FReportLastChange = NowAsDays();
    const QByteArray bytes = TemplateBytes();
    QSaveFile file(fileName);
    // QSaveFile replaces the target only in commit, so a failure in any of these three steps
    // leaves the existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw vexlin::Exception(vexlin::formatMessage(
            vx_const::sdsCannotWrite, {fileName.toStdString(), file.errorString().toStdString()}));
    FFileName = fileName;
    FSaveTarget = true;
    FReport.FFileName = fileName.toStdString();
    // The current stack position becomes the clean one: undoing past it counts as modified again,
    // and redoing back to it as unmodified.
    FUndoStack.setClean();
    emit FileNameChanged(FFileName);
}

void TksDesignDocument::ReplaceTemplate(const QByteArray &bytes)
{
    // Copied out and put back after the load, since the bytes come from no file. The undo stack
    // must not be cleared here: a command on it is running this call.
    const std::string fileName = FReport.FFileName;
    {
        const TksNamesUnchecked unchecked;
        LoadXMLTemplateBytes(FReport, bytes);
    }
    FReport.FFileName = fileName;
    ksCurrentReport = &FReport;
    emit TemplateReset();
}

QByteArray TksDesignDocument::TemplateBytes() const
{
    return SaveXMLTemplateBytes(FReport);
}

int TksDesignDocument::PageCount() const
{
    return FReport.Pages().Count();
}

TksPage &TksDesignDocument::Page(int index) const
{
    return FReport.Pages().Pages(index);
}

// A negative index means the page itself, so after the page check only the upper bound is left to
// test. Null means that the place does not exist.
TksObject *TksDesignDocument::Resolve(const TksObjectRef &ref) const
{
    if (ref.Page < 0 || ref.Page >= PageCount())
        return nullptr;
    TksPage &page = Page(ref.Page);
    if (ref.IsPage())
        return &page;
    if (ref.Index >= page.ObjectCount())
        return nullptr;
    return &page.Object(ref.Index);
}

// An object counts as part of the template only if its owner page is in this report's list and the
// object is in that page's list. Otherwise the default ref comes back, with both fields -1.
TksObjectRef TksDesignDocument::RefOf(const TksObject &object) const
{
    if (const auto *page = dynamic_cast<const TksPage *>(&object))
        return {FReport.Pages().IndexOf(*page), -1};
    TksPage *owner = object.OwnerPage();
    const int pageIndex = owner ? FReport.Pages().IndexOf(*owner) : -1;
    if (pageIndex < 0)
        return {};
    const int index = owner->IndexOfObject(object);
    return index < 0 ? TksObjectRef {} : TksObjectRef {pageIndex, index};
}

bool TksDesignDocument::Holds(const TksObject &object) const
{
    // RefOf reads the object, so it must still exist; for a pointer that may be stale use IsLive.
    return RefOf(object).Page >= 0;
}

// Null gives false. A freed address may have been reused, so true says that some live object is
// there, not that it is the same one.
bool TksDesignDocument::IsLive(const TksObject *object) const
{
    for (int p = 0; p < PageCount(); ++p) {
        TksPage &page = Page(p);
        if (&page == object)
            return true;
        for (int i = 0; i < page.ObjectCount(); ++i)
            if (&page.Object(i) == object)
                return true;
    }
    return false;
}

// A page index out of range gives an empty list. Objects that are not views are left out, so a
// position in the result need not be an object index.
std::vector<TksView *> TksDesignDocument::ViewsOf(int page) const
{
    std::vector<TksView *> views;
    if (page < 0 || page >= PageCount())
        return views;
    TksPage &p = Page(page);
    views.reserve(std::size_t(p.ObjectCount()));
    for (int i = 0; i < p.ObjectCount(); ++i)
        if (auto *view = dynamic_cast<TksView *>(&p.Object(i)))
            views.push_back(view);
    return views;
}

void TksDesignDocument::NotifyObjectChanged(TksObject &object)
{
    emit ObjectChanged(&object);
}

void TksDesignDocument::NotifyStructureChanged(int page)
{
    emit StructureChanged(page);
}

void TksDesignDocument::NotifyPagesChanged()
{
    emit PagesChanged();
}
