// The report level of the XML form: metadata, the page list with its pages and objects, report
// values, the variable list and detail reports; and the operations on files and streams.

#include "device/TksPrinter.h"
#include "files/TVxXMLConfig.h"
#include "files/TksCodecs.h"
#include "files/TksXMLTemplate.h"
#include "files/internal/FileTexts.h"
#include "files/internal/FreshTemplate.h"
#include "files/internal/ReadableKeys.h"
#include "files/internal/XMLNames.h"
#include "model/EVexlinException.h"
#include "model/TksGlobals.h"
#include "model/TksReportDocument.h"
#include "model/TvxDetailReports.h"
#include "model/data/TksValues.h"
#include "model/pages/TksPage.h"
#include "model/pages/TksPages.h"
#include "model/views/TksObjectFactory.h"
#include "model/views/TksView.h"
#include "platform/DateTimeFormat.h"
#include "platform/NameCompare.h"
#include "platform/StringList.h"
#include "resources/vx_const_files.h"
#include "resources/vx_const_model.h"

#include <QBuffer>
#include <QDateTime>
#include <QFileInfo>

namespace {

using namespace vexlin::files;

// Reads and writes a whole report template as keys in a TVxXMLConfig, from files, streams or byte
// arrays. The file, stream and byte functions at the end prepare a config and pass it on with the
// root path "Vexlin/". LoadReportFromConfig checks the version, sets the globals ksCurrentReport
// and ksVersion that object loading depends on, then reads metadata, pages with their objects,
// report values, variables and detail reports into a fresh template. Saving walks the same tree
// and sets the same globals first. Load failures are turned into EVexlinException texts with one
// common prefix, and those inside a page or object also name the key and its line.
constexpr const char kMissingVersion[] = "VX-ERROR";
// Version 31 is still read, 32 and above are refused.
constexpr int kFirstRefusedVersion = 32;
// Two uses in LoadPageObjects: the code under which framed memos may be stored, which is also the
// add-in code, and the highest code that is passed on to create an object.
constexpr int kFramedMemoTypeCode = 10;

// Adds the common prefix to the reason, so callers pass the bare reason. A text that already
// carries the prefix would show it twice.
[[noreturn]] void ThrowLoadError(const std::string &why)
{
    throw EVexlinException(Compose(vx_const::sErrorLoadingReport, why));
}

// A stored count; an absent one is 0. One that is negative or not a whole number cannot be real
// and, read as 0, would drop content silently; one larger than the groups the container holds
// would only make up objects from defaults. Both are load errors.
int ReadCount(TVxXMLConfig &config, const std::string &key, const std::string &container)
{
    if (!config.HasValue(key))
        return 0;
    const std::string text = config.GetValue(key, "");
    bool ok = false;
    // Blanks around the number are accepted, so " 3 " is 3. "abc", "2.5" and numbers too large for
    // an int all leave ok false.
    const int count = QString::fromStdString(text).trimmed().toInt(&ok, 10);
    if (!ok || count < 0)
        ThrowLoadError(FormatText(vx_const::sInvalidCount, {text}));
    // The limit counts all child elements, not just the numbered groups, so it is an upper bound
    // and no exact check. With 5 children a count of 5 passes and 6 is refused.
    if (count > config.ChildElementCount(container))
        ThrowLoadError(FormatText(vx_const::sDataTooLong, {std::to_string(count)}));
    return count;
}

double Now()
{
    // The clock is read once and split afterwards. Two separate readings around midnight could
    // join one day's date to the next day's time.
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    return vexlin::encodeDate(date.year(), date.month(), date.day()).value_or(0)
        + vexlin::encodeTime(time.hour(), time.minute(), time.second(), time.msec()).value_or(0);
}

// An absent key and text that is no real date both give the current time: "2024-02-30" does not
// fail the load. Empty text counts as 0 by the rule of TextToDateTime, so it does not become the
// current time.
double ReadDateTime(TVxXMLConfig &config, const std::string &key)
{
    if (!config.HasValue(key))
        return Now();
    return TextToDateTime(config.GetValue(key, "")).value_or(Now());
}

// True is stored as -1, with all bits set. Code that tests these fields should compare with 0, as
// SavePagesToConfig does, and not with 1.
std::int16_t WordBool(bool value)
{
    return value ? std::int16_t(-1) : std::int16_t(0);
}

void LoadValues(TksValues &values, TVxXMLConfig &config, const std::string &p)
{
    values.Clear();
    const int count = ReadCount(config, p + "Count/Value", p);
    // Groups are numbered from 1 in the file, while the entry's index comes from AppendEntry.
    // SaveValues adds 1 to match, so entry 0 is "Objects1".
    for (int i = 1; i <= count; ++i) {
        const std::string q = p + "Objects" + std::to_string(i) + "/";
        const int index = values.AppendEntry();
        values.SetName(index, config.GetValue(q + "Item/Value", ""));
        TksValue &value = values.Objects(index);
        // Kinds are read as text through the ReadableKeys helpers, although SaveValues writes them
        // as integers. Both helpers get a fallback for text that gives no kind.
        value.Typ = ReadValueKind(config.GetValue(q + "Typ/Value", ""), vkNotAssigned);
        value.OtherKind = ReadOtherKind(config.GetValue(q + "OtherKind/Value", ""), 0);
        value.DataSet = config.GetValue(q + "Dataset/Value", "");
        value.Field = config.GetValue(q + "Field/Value", "");
    }
}

void SaveValues(const TksValues &values, TVxXMLConfig &config, const std::string &p)
{
    config.SetIntValue(p + "Count/Value", values.Count());
    for (int i = 0; i < values.Count(); ++i) {
        const std::string q = p + "Objects" + std::to_string(i + 1) + "/";
        const TksValue &value = values.Objects(i);
        config.SetIntValue(q + "Typ/Value", value.Typ);
        config.SetIntValue(q + "OtherKind/Value", value.OtherKind);
        config.SetValue(q + "Dataset/Value", value.DataSet);
        config.SetValue(q + "Field/Value", value.Field);
        config.SetValue(q + "Item/Value", values.Names(i));
    }
}

// Nothing is cleared here; the caller provides a fresh template. Groups are numbered from 0, so
// the first is "Detail0", unlike pages, objects and values, which start at 1.
void LoadDetailReports(TvxDetailReports &reports, TVxXMLConfig &config, const std::string &p)
{
    const int count = ReadCount(config, p + "Count/Value", p);
    for (int i = 0; i < count; ++i) {
        const std::string q = p + "Detail" + std::to_string(i) + "/";
        const std::string name = config.GetValue(q + "ReportName/Value", "");
        // A report without a name cannot be entered in the list, so its group is passed over and
        // the rest are still read.
        if (name.empty())
            continue;
        // A second group of the same name replaces what the first one said.
        TvxDetailReport &report = reports.Add(name);
        report.ReportDescription = config.GetValue(q + "ReportDescription/Value", "");
        report.ReportBody = config.GetValue(q + "ReportBody/Value", "");
    }
}

void SaveDetailReports(TvxDetailReports &reports, TVxXMLConfig &config, const std::string &p)
{
    config.SetIntValue(p + "Count/Value", reports.Count());
    for (int i = 0; i < reports.Count(); ++i) {
        const std::string q = p + "Detail" + std::to_string(i) + "/";
        const TvxDetailReport &report = reports.Items(i);
        config.SetValue(q + "ReportName/Value", report.ReportName);
        config.SetValue(q + "ReportDescription/Value", report.ReportDescription);
        config.SetValue(q + "ReportBody/Value", report.ReportBody);
    }
}

// An object's name, or before it is read its element's ("Object3" of ".../Page1/Object3/").
std::string NameOrElement(const std::string &name, const std::string &path)
{
    if (!name.empty())
        return name;
    // Both searches rely on npos + 1 being 0. A path of nothing but slashes gives empty text, and
    // a path without a slash comes back whole.
    const std::string trimmed = path.substr(0, path.find_last_not_of('/') + 1);
    return trimmed.substr(trimmed.find_last_of('/') + 1);
}

// A failure while an object's keys are read says which object, which key and where in the file:
// 'object "Memo3" on page "Page1", key Alignment (line 120): Unknown enumeration value: ""'.
void LoadObjectWhereItFails(TksObject &object, TksPage &page, TVxXMLConfig &config,
                            const std::string &objectPath, const std::string &pagePath)
{
    try {
        LoadObjectFromConfig(object, config, objectPath);
    } catch (const vexlin::Exception &error) {
        // The config remembers the last key asked for, and that is taken as the one that failed.
        // This holds as long as the object loaders convert each value straight after reading it;
        // reading several keys first would make the message name the wrong one.
        std::string key = config.LastReadPath();
        // Traced for "Vexlin/Pages/Page1/Object3/Alignment/Value": dropping the object path leaves
        // "Alignment/Value", and dropping the suffix leaves "Alignment".
        if (key.compare(0, objectPath.size(), objectPath) == 0)
            key.erase(0, objectPath.size());
        constexpr std::string_view kValue = "/Value";
        if (key.size() > kValue.size()
            && key.compare(key.size() - kValue.size(), kValue.size(), kValue) == 0)
            key.erase(key.size() - kValue.size());
        // The inner error may already begin with the load-error prefix. It is cut off because
        // ThrowLoadError puts it in front again.
        std::string why = error.message();
        const std::string prefix = std::string(vx_const::sErrorLoadingReport) + ": ";
        if (why.compare(0, prefix.size(), prefix) == 0)
            why.erase(0, prefix.size());
        // The caller passes the page as both arguments when the page's own keys are being read, so
        // equal addresses select the shorter wording.
        const std::string what = &object == &page
            ? "page \"" + NameOrElement(page.Name(), pagePath) + "\""
            : "object \"" + NameOrElement(object.Name(), objectPath) + "\" on page \""
                + NameOrElement(page.Name(), pagePath) + "\"";
        ThrowLoadError(what + ", key " + key + " (line "
                       + std::to_string(config.LineOf(config.LastReadPath())) + "): " + why);
    }
}

void LoadPageObjects(TksPage &page, TVxXMLConfig &config, const std::string &q)
{
    const int count = ReadCount(config, q + "ObjectCount/Value", q);
    for (int m = 1; m <= count; ++m) {
        const std::string r = q + "Object" + std::to_string(m) + "/";
        // The type must be known before the object exists, so it is read here and not in the
        // object loader. A missing key counts as 0, a memo, and so does text that is neither a
        // number nor a known type name.
        int code = ObjectTypeCode(config.GetValue(r + "Typ/Value", "0"));
        const std::string className = config.GetValue(r + "ClassName/Value", "TKSVIEW");
        // A framed memo stored under code 10 is created as a memo. Other classes with that code
        // stay add-ins.
        if (code == kFramedMemoTypeCode && vexlin::sameName(className, "TksFramedMemoView"))
            code = gtMemo;
        TksView *view = nullptr;
        // A code outside 0 to 10, such as 12 or -1, skips creation and so ends in the same error
        // as a code that creates nothing.
        if (code >= 0 && code <= kFramedMemoTypeCode)
            view = CreateObjectOnPage(code, className, page);
        // Codes 5 to 9 create nothing, and the group cannot be read into anything.
        if (!view)
            ThrowLoadError(FormatText(vx_const::sInvalidObjectType, {std::to_string(code)}));
        // Lives until the end of this pass of the loop, so it covers reading all the keys of this
        // one object.
        const TksUpdateScope update(*view);
        LoadObjectWhereItFails(*view, page, config, r, q);
    }
}

// Any other failure of the platform below (an unknown enumeration name, a missing class) is a
// load error of the template like every other.
template <class Work> void AsLoadError(Work work)
{
    // The first handler must stay ahead of the second: an EVexlinException already has its full
    // text and goes on unchanged, whereas the general handler would add the prefix again.
    try {
        work();
    } catch (const EVexlinException &) {
        throw;
    } catch (const vexlin::Exception &error) {
        ThrowLoadError(error.message());
    }
}

} // namespace

void LoadPagesFromConfig(TksReportDocument &report, TVxXMLConfig &config, const std::string &p)
{
    TksPages &pages = report.Pages();
    // Existing pages go first, so the pages added below are the only ones in the list.
    pages.Clear();
    report.PrintToDefault = WordBool(config.GetBoolValue(p + "PrintToDefault/Value", true));
    report.DoublePass = WordBool(config.GetBoolValue(p + "DoublePass/Value", false));
    report.SelectPrinterByName(config.GetValue(p + "SelectedPrinter/Value", ""));
    const int pageCount = ReadCount(config, p + "PageCount/Value", p);
    for (int n = 1; n <= pageCount; ++n) {
        const std::string q = p + "Page" + std::to_string(n) + "/";
        const std::string className = config.GetValue(q + "ClassName/Value", "TKSPAGEREPORT");
        TksPage *page = pages.Add(className);
        // The user has been told; the page's keys must not go to another page.
        if (!page)
            ThrowLoadError(FormatText(vx_const::sclassnotfound, {className}));
        {
            // The inner block ends the page's update scope before its objects are read; each
            // object then opens a scope of its own.
            const TksUpdateScope update(*page);
            LoadObjectWhereItFails(*page, *page, config, q, q);
        }
        LoadPageObjects(*page, config, q);
    }
    LoadValues(report.Values(), config, p + "FVal/");
    report.VariableList() = SplitListText(config.GetValue(p + "ParentVars/Value", ""));
    // Called once, after all pages, objects, values and variables are in place. An exception on
    // the way skips it.
    pages.FinishLoading();
}

void SavePagesToConfig(TksReportDocument &report, TVxXMLConfig &config, const std::string &p)
{
    TksPages &pages = report.Pages();
    config.SetBoolValue(p + "PrintToDefault/Value", report.PrintToDefault != 0);
    config.SetBoolValue(p + "DoublePass/Value", report.DoublePass != 0);
    // The name comes from the global printer and not from the report. Without a printer object an
    // empty name is saved.
    config.SetValue(p + "SelectedPrinter/Value",
                    ksPrinter ? ksPrinter->SelectedPrinterName() : std::string());
    config.SetIntValue(p + "PageCount/Value", pages.Count());
    for (int n = 0; n < pages.Count(); ++n) {
        TksPage &page = pages.Pages(n);
        const std::string q = p + "Page" + std::to_string(n + 1) + "/";
        SaveObjectToConfig(page, config, q);
        int written = 0;
        for (int i = 0; i < page.ObjectCount(); ++i) {
            TksObject &object = page.Object(i);
            // Objects the page does not own are left out and take no number. Of three objects with
            // the second not owned, the file gets "Object1" and "Object2" and a count of 2.
            if (object.IsNotOwned())
                continue;
            ++written;
            SaveObjectToConfig(object, config, q + "Object" + std::to_string(written) + "/");
        }
        // Written after the loop because the number is known only then. It must be the count of
        // written objects; with page.ObjectCount() the loader would look for groups that were
        // skipped.
        config.SetIntValue(q + "ObjectCount/Value", written);
    }
    SaveValues(report.Values(), config, p + "FVal/");
    config.SetValue(p + "ParentVars/Value", vexlin::joinLines(report.VariableList()));
}

void LoadReportFromConfig(TksReportDocument &report, TVxXMLConfig &config, const std::string &p)
{
    // The default is a marker text, so a missing version can be told from a stored one. Without
    // the key the data is refused as no report at all.
    if (config.GetValue(p + "Version/Value", kMissingVersion) == kMissingVersion)
        ThrowLoadError(vx_const::sInvalidReportFormat);
    ksCurrentReport = &report;
    const int version = config.GetIntValue(p + "Version/Value", ksOldestXMLVersion);
    // A newer format cannot be read: refusing it loudly beats an empty report that looks loaded.
    if (version >= kFirstRefusedVersion)
        ThrowLoadError(
            FormatText("%s (%d)", {vx_const::sInvalidReportVersion, std::to_string(version)}));
    // Versions below the oldest known are handled as that oldest one. The value has to be set
    // before the pages are read, since LoadBand passes it to UpgradeLegacyFlags.
    ksVersion = std::max(version, ksOldestXMLVersion);

    // A template replaces the one loaded before, detail reports included, but only once all
    // of it has been read.
    LoadIntoFreshTemplate(report, [&] {
        // Wrapped inside the fresh-template step, so a platform error has become a load error by
        // the time it leaves this lambda.
        AsLoadError([&] {
            report.FComments = SplitListText(config.GetValue(p + "Comments/Value", ""));
            report.FKeyWords = config.GetValue(p + "KeyWords/Value", "");
            report.FSubject = config.GetValue(p + "Subject/Value", "");
            // The title is set only when there is one; the other metadata fields are overwritten
            // even when their key is missing.
            const std::string title = config.GetValue(p + "Title/Value", "");
            if (!title.empty())
                report.SetTitle(title);
            report.FReportCreateDate = ReadDateTime(config, p + "ReportCreateDate/Value");
            report.FReportLastChange = ReadDateTime(config, p + "ReportLastChange/Value");
            report.FReportVersionBuild = config.GetValue(p + "ReportVersionBuild/Value", "");
            report.FReportVersionMajor = config.GetValue(p + "ReportVersionMajor/Value", "");
            report.FReportVersionMinor = config.GetValue(p + "ReportVersionMinor/Value", "");
            report.FReportVersionRelease = config.GetValue(p + "ReportVersionRelease/Value", "");
            report.FReportAutor = config.GetValue(p + "ReportAutor/Value", "");
            report.Script() = SplitListText(config.GetValue(p + "Script/Value", ""));
            LoadPagesFromConfig(report, config, p + "Pages/");
            LoadDetailReports(report.DetailReports(), config, p + "DetailReports/");
        });
    });
}

void SaveReportToConfig(TksReportDocument &report, TVxXMLConfig &config, const std::string &p)
{
    // Saving always writes the current format, so the global version is changed to it even if the
    // report was loaded from an older one.
    ksVersion = ksXMLFormatVersion;
    ksCurrentReport = &report;
    config.SetIntValue(p + "Version/Value", ksXMLFormatVersion);
    config.SetValue(p + "Title/Value", report.Title());
    config.SetValue(p + "Subject/Value", report.FSubject);
    config.SetValue(p + "KeyWords/Value", report.FKeyWords);
    config.SetValue(p + "Comments/Value", vexlin::joinLines(report.FComments));
    config.SetValue(p + "ReportCreateDate/Value", DateTimeToText(report.FReportCreateDate));
    config.SetValue(p + "ReportLastChange/Value", DateTimeToText(report.FReportLastChange));
    config.SetValue(p + "ReportVersionBuild/Value", report.FReportVersionBuild);
    config.SetValue(p + "ReportVersionMajor/Value", report.FReportVersionMajor);
    config.SetValue(p + "ReportVersionMinor/Value", report.FReportVersionMinor);
    config.SetValue(p + "ReportVersionRelease/Value", report.FReportVersionRelease);
    config.SetValue(p + "ReportAutor/Value", report.FReportAutor);
    config.SetValue(p + "Script/Value", vexlin::joinLines(report.Script()));
    // Pages and detail reports get path prefixes of their own, which must match those in
    // LoadReportFromConfig.
    SavePagesToConfig(report, config, p + "Pages/");
    SaveDetailReports(report.DetailReports(), config, p + "DetailReports/");
}

void LoadXMLTemplateFile(TksReportDocument &report, const std::string &fileName)
{
    const QString name = QString::fromStdString(fileName);
    // Checked before a config is set up, so a wrong name is reported as a missing file and not as
    // an invalid format. A directory fails this test too.
    if (!QFileInfo(name).isFile())
        throw EVexlinException(FormatText(
            "%s: %s (%s)", {vx_const::sErrorLoadingReport, vx_const::sFileNotFound, fileName}));
    TVxXMLConfig config;
    config.SetFileName(name);
    LoadReportFromConfig(report, config, "Vexlin/");
    // Set only after a successful load; if loading throws, the report keeps its earlier file name.
    report.FFileName = fileName;
}

void LoadXMLTemplateStream(TksReportDocument &report, QIODevice &stream)
{
    TVxXMLConfig config;
    config.LoadFromStream(stream);
    LoadReportFromConfig(report, config, "Vexlin/");
    // A fixed marker takes the place of a file name, for byte arrays as well, since they are
    // loaded through this function.
    report.FFileName = "-stream-";
}

void LoadXMLTemplateBytes(TksReportDocument &report, const QByteArray &bytes)
{
    QBuffer buffer;
    // The data must be set before the buffer is opened, because QBuffer ignores setData while it
    // is open.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    LoadXMLTemplateStream(report, buffer);
}

void SaveXMLTemplateStream(TksReportDocument &report, QIODevice &stream)
{
    TVxXMLConfig config;
    // Requested before any key is written, so the output is built from this report's keys alone.
    config.SetStartEmpty(true);
    SaveReportToConfig(report, config, "Vexlin/");
    config.SaveToStream(stream);
}

QByteArray SaveXMLTemplateBytes(TksReportDocument &report)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    SaveXMLTemplateStream(report, buffer);
    // Returned by value, so the bytes stay valid after the local buffer is gone.
    return buffer.data();
}
