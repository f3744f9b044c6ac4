// vexlin-fuzz-seeds REPOSITORY OUTPUT: writes the starting corpus of every fuzz target into
// OUTPUT/corpus-<target>/ (the folders fuzz/seed.sh and the README's commands use), from the
// example templates and data, the golden test template, a template built here with every kind
// of band and view, binary templates of every format version, and the prepared-report files
// found in OUTPUT/corpus-ksp (fuzz/seed.sh renders them first). Each input is prefixed the way
// its target reads it (the version, mode or class bytes); records and templates that do not
// read back are left out, so every seed is one the target takes.

#include "SeedTemplates.h"
#include "barcode/TksBarcodeViews.h"
#include "controls/TksDialogControls.h"
#include "designer/TksClipboard.h"
#include "engine/TksReport.h"
#include "engine/TksReportCore.h"
#include "files/TksBinaryTemplate.h"
#include "files/TksTemplateFile.h"
#include "files/TksXMLTemplate.h"
#include "model/TksGlobals.h"
#include "model/pages/TksPage.h"
#include "model/pages/TksPages.h"
#include "model/views/TksObjectFactory.h"
#include "model/views/TksView.h"
#include "output/TksEMFPages.h"
#include "platform/Component.h"
#include "platform/Exception.h"
#include "platform/HeadlessUiServices.h"
#include "platform/MemoryStream.h"
#include "platform/UiServices.h"
#include "script/TksExpressionParser.h"
#include "tests/HostileTemplates.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kNewestVersion = 31;
constexpr int kFirstVersion = 21;
constexpr int kViewTypeCodes[] = {gtMemo, gtPicture, gtBand, gtSubReport, gtLine};
// The control classes, in the order fuzz_control_record picks them by its first byte.
constexpr const char *kControlClasses[] = {
    "TVXDataSetControl",  "TksLabelControl",    "TksEditControl",  "TksCheckBoxControl",
    "TksComboBoxControl", "TksDateEditControl", "TksButtonControl"};

// The corpus folders, one input a file named by its SHA-1 as libFuzzer names its own.
class Corpus
{
public:
    explicit Corpus(QString root)
        : FRoot(std::move(root))
    {
    }

    void Add(const char *target, const QByteArray &bytes)
    {
        const QString folder = FRoot + QStringLiteral("/corpus-") + QString::fromLatin1(target);
        QDir().mkpath(folder);
        const QString name =
            QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
        QFile file(folder + QLatin1Char('/') + name);
        if (file.exists() || !file.open(QIODevice::WriteOnly))
            return;
        file.write(bytes);
        ++FCounts[target];
    }

    void Add(const char *target, std::initializer_list<char> prefix, const QByteArray &bytes)
    {
        Add(target, QByteArray(prefix.begin(), qsizetype(prefix.size())) + bytes);
    }

    void Report() const
    {
        for (const auto &[target, count] : FCounts)
            std::printf("%-16s %5d new inputs\n", target.c_str(), count);
    }

private:
    QString FRoot;
    std::map<std::string, int> FCounts;
};

QByteArray Bytes(const vexlin::MemoryStream &stream)
{
    return stream.data();
}

char VersionByte(int version)
{
    return char(version - kFirstVersion);
}

// What a template's texts give the report language targets: bracketed expressions, whole memo
// texts, scripts and format strings.
struct LanguageTexts
{
    std::set<std::string> expressions;
    std::set<std::string> bracketTexts;
    std::set<std::string> scripts;
    std::set<std::string> formats;

    void Take(const TksObject &object)
    {
        const std::string text = vexlin::joinLines(object.Memo);
        if (!text.empty())
            bracketTexts.insert(text);
        for (std::size_t open = text.find('['); open != std::string::npos;
             open = text.find('[', open + 1)) {
            const std::size_t close = text.find(']', open);
            if (close == std::string::npos)
                break;
            expressions.insert(text.substr(open + 1, close - open - 1));
        }
        const std::string script = vexlin::joinLines(object.Script);
        if (!script.empty())
            scripts.insert(script);
        if (const auto *view = dynamic_cast<const TksView *>(&object)) {
            if (!view->FormatStr.empty())
                formats.insert(view->FormatStr);
        }
    }
};

// A view record as the view-record targets read it, when it reads back: type, version and mode
// bytes first (fuzz_view_stream), or version and mode (fuzz_memo_record).
void AddViewRecord(Corpus &corpus, TksView &view, int version)
{
    ksVersion = version;
    vexlin::MemoryStream saved;
    try {
        view.SaveToStream(saved);
    } catch (const vexlin::Exception &) {
        return;
    }
    const QByteArray record = Bytes(saved);
    const char mode = char(view.StreamMode ? 1 : 0);
    for (std::size_t i = 0; i < std::size(kViewTypeCodes); ++i) {
        if (kViewTypeCodes[i] == view.Typ && view.Typ != gtAddIn)
            corpus.Add("view_stream", {char(i), VersionByte(version), mode}, record);
    }
    if (view.Typ == gtMemo)
        corpus.Add("memo_record", {VersionByte(version), mode}, record);
    if (view.Typ == gtPicture)
        corpus.Add("picture", {VersionByte(version)}, record);
    for (std::size_t i = 0; i < std::size(kControlClasses); ++i) {
        if (view.ClassName() == kControlClasses[i])
            corpus.Add("control_record", {char(i), VersionByte(version)}, record);
    }
}

// Templates whose band printing re-enters itself without end, which the engine ends with its
// error: the preparation target starts next to that class of faults.
void TakeHostileTemplates(Corpus &corpus)
{
    for (const vexlin::test::HostileTemplate &hostile : vexlin::test::kHostileTemplates) {
        vexlin::Component owner;
        auto *report = new TksReport(&owner);
        hostile.build(*report);
        const QByteArray bytes = SaveXMLTemplateBytes(*report);
        for (const char mode : {char(0), char(2)})
            corpus.Add("prepare", {mode}, bytes);
    }
}

// Everything one loaded template gives: its own bytes for the template targets, its views'
// records, its texts.
void TakeTemplate(Corpus &corpus, TksReport &report, const QByteArray &bytes, bool binary,
                  LanguageTexts &texts)
{
    const char format = binary ? 1 : 0;
    corpus.Add(binary ? "binary_template" : "xml_template", bytes);
    for (const char mode : {char(0), char(2)}) {
        corpus.Add("prepare", {char(format | mode)}, bytes);
        corpus.Add("template_draw", {char(format | mode)}, bytes);
    }
    for (const std::string &line : report.Script())
        texts.scripts.insert(line);
    ksDocumentMode = 0;
    for (int p = 0; p < report.Pages().Count(); ++p) {
        TksPage &page = report.Pages().Pages(p);
        texts.scripts.insert(vexlin::joinLines(page.Script));
        std::vector<TksView *> views;
        for (int i = 0; i < page.ObjectCount(); ++i) {
            texts.Take(page.Object(i));
            if (auto *view = dynamic_cast<TksView *>(&page.Object(i))) {
                AddViewRecord(corpus, *view, kNewestVersion);
                views.push_back(view);
            }
        }
        // What the designer puts on the clipboard for a page's views, and for each alone.
        if (!views.empty())
            corpus.Add("clipboard", ClipboardBytesOf(views));
        for (TksView *view : views)
            corpus.Add("clipboard", ClipboardBytesOf({view}));
    }
}

bool LoadXml(TksReport &report, const QByteArray &bytes)
{
    try {
        LoadXMLTemplateBytes(report, bytes);
        return true;
    } catch (const vexlin::Exception &) {
        return false;
    }
}

void TakeXmlFile(Corpus &corpus, const QString &path, LanguageTexts &texts)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    TksReport report(nullptr);
    if (LoadXml(report, bytes))
        TakeTemplate(corpus, report, bytes, false, texts);
}

// Binary templates of every version, each also written as XML: the old formats' records read
// through the same views as the new ones.
void TakeBinaryTemplates(Corpus &corpus, LanguageTexts &texts)
{
    for (int version = kFirstVersion; version <= kNewestVersion; ++version) {
        for (const QByteArray &bytes : vexlin::fuzz::BinaryTemplates(version)) {
            TksReport report(nullptr);
            try {
                LoadBinaryTemplateBytes(report, bytes);
            } catch (const vexlin::Exception &) {
                std::printf("binary template of version %d does not load: left out\n", version);
                continue;
            }
            TakeTemplate(corpus, report, bytes, true, texts);
            const QByteArray xml = SaveXMLTemplateBytes(report);
            TksReport again(nullptr);
            if (LoadXml(again, xml))
                TakeTemplate(corpus, again, xml, false, texts);
        }
        for (const auto &[typeCode, record] : vexlin::fuzz::ViewRecords(version)) {
            std::unique_ptr<TksView> view = CreateObjectOfType(typeCode, "", nullptr);
            vexlin::MemoryStream stream(record);
            ksVersion = version;
            try {
                view->LoadFromStream(stream);
            } catch (const vexlin::Exception &) {
                continue;
            }
            for (std::size_t i = 0; i < std::size(kViewTypeCodes); ++i)
                if (kViewTypeCodes[i] == typeCode)
                    corpus.Add("view_stream", {char(i), VersionByte(version), 0}, record);
            if (typeCode == gtMemo)
                corpus.Add("memo_record", {VersionByte(version), 0}, record);
        }
    }
}

// The views of prepared pages: records in their prepared form.
void TakePreparedFiles(Corpus &corpus, const QString &folder)
{
    for (const QString &name : QDir(folder).entryList({"*.ksp"}, QDir::Files)) {
        TksEMFPages pages;
        try {
            pages.LoadFromFile(QDir(folder).filePath(name).toStdString());
            for (int i = 0; i < pages.Count(); ++i)
                pages.ExportPage(i, [&corpus](TksView &view) {
                    AddViewRecord(corpus, view, TksEMFPages::kStreamVersion);
                });
        } catch (const vexlin::Exception &) {
            std::printf("%s does not load: left out\n", qPrintable(name));
        }
    }
}

void TakeLanguage(Corpus &corpus, const LanguageTexts &texts)
{
    TksExpressionParser parser;
    for (const std::string &expression : texts.expressions) {
        const QByteArray text = QByteArray::fromStdString(expression);
        corpus.Add("expression", {0}, text);
        corpus.Add("report_language", {0}, text);
        try {
            corpus.Add("expression", {1}, QByteArray::fromStdString(parser.ToPostfix(expression)));
        } catch (const vexlin::Exception &) {
        }
    }
    for (const std::string &text : texts.bracketTexts)
        corpus.Add("report_language", {1}, QByteArray::fromStdString(text));
    for (const std::string &script : texts.scripts) {
        if (script.empty())
            continue;
        corpus.Add("script", QByteArray::fromStdString(script));
        corpus.Add("report_language", {2}, QByteArray::fromStdString(script));
    }
    std::set<std::string> formats = texts.formats;
    for (const char *format : vexlin::fuzz::kFormatTexts)
        formats.insert(format);
    const double values[] = {0.0, -1234.5678, 45351.5729, 1e300};
    for (const std::string &format : formats) {
        for (const double value : values) {
            char number[sizeof value];
            std::memcpy(number, &value, sizeof value);
            corpus.Add("display_format",
                       QByteArray(number, qsizetype(sizeof number))
                           + QByteArray::fromStdString(format));
        }
    }
    for (const char *list : vexlin::fuzz::kPageLists)
        corpus.Add("page_list", QByteArray(list));
}

// Pictures in the forms a picture view and the PDF writer meet: each format the views read, and
// JPEG frames of one and of three components.
void TakePictures(Corpus &corpus)
{
    QImage colour(7, 5, QImage::Format_RGB32);
    colour.fill(Qt::darkCyan);
    const QImage gray = colour.convertToFormat(QImage::Format_Grayscale8);
    const auto encoded = [](const QImage &image, const char *format) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes;
    };
    for (const char *format : {"PNG", "BMP", "JPG", "XPM", "ICO"})
        corpus.Add("picture", encoded(colour, format));
    corpus.Add("jpeg_info", encoded(colour, "JPG"));
    corpus.Add("jpeg_info", encoded(gray, "JPG"));
}

void TakeDataFiles(Corpus &corpus, const QString &folder)
{
    for (const QString &name : QDir(folder).entryList({"*.csv"}, QDir::Files)) {
        QFile file(QDir(folder).filePath(name));
        if (file.open(QIODevice::ReadOnly))
            corpus.Add("csv", file.readAll());
    }
    for (const char *csv : vexlin::fuzz::kCsvTexts)
        corpus.Add("csv", QByteArray(csv));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: vexlin-fuzz-seeds REPOSITORY OUTPUT\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TksReportCore core;
    RegisterDialogControls(*ksClassRegistry);
    RegisterBarcodeViews(*ksClassRegistry);
    vexlin::HeadlessUiServices services;
    vexlin::ScopedUiServices quiet(services);
    const QString repository = QString::fromLocal8Bit(argv[1]);
    Corpus corpus(QString::fromLocal8Bit(argv[2]));
    LanguageTexts texts;
    for (const QString &name : QDir(repository + "/examples").entryList({"*.vxf"}, QDir::Files))
        TakeXmlFile(corpus, repository + "/examples/" + name, texts);
    TakeXmlFile(corpus, repository + "/tests/files/golden/full.vxf", texts);
    {
        const QByteArray rich = vexlin::fuzz::RichTemplate();
        TksReport report(nullptr);
        if (LoadXml(report, rich))
            TakeTemplate(corpus, report, rich, false, texts);
        else
            std::printf("the template of every kind does not load: left out\n");
    }
    {
        const QByteArray kept = vexlin::fuzz::KeptTemplate();
        TksReport report(nullptr);
        if (LoadXml(report, kept))
            TakeTemplate(corpus, report, kept, false, texts);
        else
            std::printf("the template that keeps bands together does not load: left out\n");
    }
    TakeHostileTemplates(corpus);
    TakeBinaryTemplates(corpus, texts);
    TakePreparedFiles(corpus, QString::fromLocal8Bit(argv[2]) + "/corpus-ksp");
    TakeLanguage(corpus, texts);
    TakeDataFiles(corpus, repository + "/examples");
    TakePictures(corpus);
    corpus.Report();
    return 0;
}
