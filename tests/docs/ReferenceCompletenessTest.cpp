// The author's reference names everything the engine knows: every function of the registered
// libraries, every special name, every band kind, every option bit of every view class by name
// and number, every format category by the name the reader takes, and every key the template
// writer writes. Each list is taken from the engine, so a new one fails here until it is written
// down.

#include "ReferenceText.h"
#include "barcode/TksBarcodeViews.h"
#include "controls/TksDialogControls.h"
#include "engine/TksReport.h"
#include "files/TksXMLTemplate.h"
#include "files/internal/ReadableKeys.h"
#include "model/TksClassRegistry.h"
#include "model/TksGlobals.h"
#include "model/TvxDetailReports.h"
#include "model/data/TksValues.h"
#include "model/pages/TksBandType.h"
#include "model/pages/TksPage.h"
#include "model/pages/TksPages.h"
#include "model/views/TksBandView.h"
#include "model/views/TksObjectFactory.h"
#include "model/views/TksView.h"
#include "platform/HeadlessUiServices.h"
#include "platform/PublishedProperties.h"
#include "script/TksDisplayFormat.h"
#include "script/TksFunctionLibrary.h"
#include "script/TksSpecialNames.h"
#include "tests/RunStateCheck.h"

#include <QDomDocument>
#include <QRegularExpression>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

bool Contains(const std::vector<std::string> &cells, const std::string &cell)
{
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

class ReferenceCompletenessTest : public TksRunStateFixture
{
protected:
    static void SetUpTestSuite()
    {
        // The classes a program that reads every template registers; a second call changes
        // nothing.
        RegisterDialogControls(*ksClassRegistry);
        RegisterBarcodeViews(*ksClassRegistry);
    }

    void SetUp() override
    {
        FTemplates = ReadReference("templates.md");
        FLanguage = ReadReference("language.md");
        ASSERT_FALSE(FTemplates.empty()) << "docs/templates.md is missing";
        ASSERT_FALSE(FLanguage.empty()) << "docs/language.md is missing";
    }

    // One object of every class a template may hold: the five built-in kinds and every add-in,
    // each made by the factory as the readers make them.
    static std::vector<std::unique_ptr<TksView>> EveryViewClass(TksPage *page)
    {
        std::vector<std::unique_ptr<TksView>> views;
        for (int code : {int(gtMemo), int(gtPicture), int(gtBand), int(gtSubReport), int(gtLine)})
            views.push_back(CreateObjectOfType(code, "", page));
        for (int i = 0; i < ksClassRegistry->AddInCount(); ++i)
            views.push_back(CreateObjectOfType(gtAddIn, ksClassRegistry->AddIn(i).ClassName, page));
        return views;
    }

    std::string FTemplates;
    std::string FLanguage;
    vexlin::HeadlessUiServices FUi;
    vexlin::ScopedUiServices FUiGuard {FUi};
};

TEST_F(ReferenceCompletenessTest, EveryFunctionHasARowInTheLanguageReference)
{
    std::vector<std::string> rows;
    for (const std::string &cell : FirstCells(FLanguage))
        rows.push_back(cell.substr(0, cell.find('(')));
    ASSERT_NE(ksFunctionLibraries, nullptr);
    for (int i = 0; i < ksFunctionLibraries->Count(); ++i) {
        const TksFunctionLibrary &library = ksFunctionLibraries->Library(i);
        for (const auto *names : {&library.List(), &library.Extra()}) {
            for (const TksFunctionEntry &entry : *names)
                EXPECT_TRUE(Contains(rows, entry.Name))
                    << "docs/language.md has no row for the function " << entry.Name;
        }
    }
}

TEST_F(ReferenceCompletenessTest, EverySpecialNameHasARowInTheLanguageReference)
{
    const std::vector<std::string> rows = FirstCells(FLanguage);
    for (const std::string_view name : ksSpecialNames)
        EXPECT_TRUE(Contains(rows, std::string(name)))
            << "docs/language.md has no row for the special name " << name;
    // The numbered special values a report variable of the kind vkOther stands for.
    for (int kind = 0; kind < kSpecialValueCount; ++kind) {
        const std::string name = kind == svExpression ? "Expression" : SpecialValueName(kind);
        EXPECT_THAT(FLanguage,
                    testing::HasSubstr("| " + std::to_string(kind) + " | `" + name + "`"))
            << "docs/language.md does not give the value kind " << kind;
    }
}

// A band kind's row gives the options the kind offers, by name, in its last cell.
TEST_F(ReferenceCompletenessTest, EveryBandKindHasARowWithTheOptionsItOffers)
{
    std::map<std::string, std::string> options; // kind -> last cell of its row
    for (const auto &row : TableRows(FTemplates, {"Kind", "What it is for", "When it prints"}))
        options[Unquoted(row[0])] = row.back();
    auto report = std::make_unique<TksReport>(nullptr);
    TksBandView band(report->Pages().Add("TksPageReport"));
    for (const TksBandKindTraits &kind : ksBandKinds) {
        SCOPED_TRACE(kind.Name);
        const auto row = options.find(kind.Name);
        ASSERT_NE(row, options.end()) << "docs/templates.md has no row for the band kind";
        std::set<std::string> offered;
        for (const TksFlagName &flag : band.FlagNames()) {
            if (kind.OfferedOptions & flag.Bit)
                offered.insert(std::string(1, '`').append(flag.Name).append(1, '`'));
        }
        std::set<std::string> documented;
        for (const QString &name : QString::fromStdString(row->second).split(", "))
            if (name != QLatin1String("none"))
                documented.insert(name.toStdString());
        EXPECT_EQ(documented, offered);
    }
}

TEST_F(ReferenceCompletenessTest, EveryOptionBitOfEveryViewClassIsNamedWithItsValue)
{
    auto report = std::make_unique<TksReport>(nullptr);
    TksPage *page = report->Pages().Add("TksPageReport");
    std::set<std::pair<std::string, std::string>> documented;
    for (const std::string &line : Lines(FTemplates)) {
        const std::vector<std::string> cells = RowCells(line);
        if (cells.size() >= 2)
            documented.emplace(cells[0], Unquoted(cells[1]));
    }
    for (const auto &view : EveryViewClass(page)) {
        for (const TksFlagName &flag : view->FlagNames())
            EXPECT_TRUE(documented.count({std::to_string(flag.Bit), std::string(flag.Name)}))
                << "docs/templates.md has no row \"| " << flag.Bit << " | `" << flag.Name
                << "` |\" (" << view->ClassName() << ")";
    }
}

TEST_F(ReferenceCompletenessTest, EveryFormatCategoryIsNamedAsTheReaderTakesIt)
{
    const auto rows = TableRows(FTemplates, {"Category", "Code"});
    std::set<int> codes;
    for (const auto &row : rows) {
        const std::string name = Unquoted(row[0]);
        const int code = std::stoi(row[1]);
        codes.insert(code);
        EXPECT_EQ(FormatCategory(vexlin::files::ReadFormatCode(name, -1)), code) << name;
    }
    EXPECT_EQ(codes.size(), std::size_t(ksFormatCategoryCount))
        << "docs/templates.md names " << codes.size() << " format categories";
}

// The keys of a written template, relative to the element that holds them: the report, the page
// list, a page, an object, a report value or a detail report (numbers as N: PageN, ObjectN).
std::set<std::string> WrittenKeys(const QByteArray &xml)
{
    QDomDocument document;
    document.setContent(xml);
    std::set<std::string> keys;
    static const QRegularExpression numbered(QStringLiteral("^(Page|Object|Objects|Detail)\\d+$"));
    static const char *containers[] = {"Vexlin/Pages/PageN/ObjectN/",
                                       "Vexlin/Pages/FVal/ObjectsN/",
                                       "Vexlin/DetailReports/DetailN/",
                                       "Vexlin/Pages/PageN/",
                                       "Vexlin/Pages/",
                                       "Vexlin/"};
    std::function<void(const QDomElement &, const QString &)> walk = [&](const QDomElement &element,
                                                                         const QString &path) {
        const QDomNamedNodeMap attributes = element.attributes();
        for (int i = 0; i < attributes.count(); ++i) {
            const QString name = attributes.item(i).nodeName();
            std::string key =
                (path + (name == QLatin1String("Value") ? QString() : "/" + name)).toStdString();
            for (const char *container : containers) {
                if (key.rfind(container, 0) == 0) {
                    key = key.substr(std::string(container).size());
                    break;
                }
            }
            keys.insert(key);
        }
        for (QDomElement child = element.firstChildElement(); !child.isNull();
             child = child.nextSiblingElement()) {
            QString tag = child.tagName();
            if (numbered.match(tag).hasMatch())
                tag = numbered.match(tag).captured(1) + "N";
            walk(child, path.isEmpty() ? tag : path + "/" + tag);
        }
    };
    walk(document.documentElement(), QString());
    return keys;
}

TEST_F(ReferenceCompletenessTest, EveryKeyTheWriterWritesHasARowInTheTemplateReference)
{
    auto report = std::make_unique<TksReport>(nullptr);
    ksCurrentReport = report.get();
    TksPage *page = report->Pages().Add("TksPageReport");
    for (auto &view : EveryViewClass(page)) {
        // A text property in every one, so that keys written only when set are written too.
        for (const vexlin::PropertyInfo *property : view->publishedClass().allProperties()) {
            if (property->kind != vexlin::PropertyKind::String || !property->setString
                || !vexlin::stringProperty(*view, property->name).empty())
                continue;
            try {
                property->setString(*view, "x");
            } catch (const std::exception &) {
                // A property that takes only certain texts (a combo box's item) keeps its own.
            }
        }
        page->AddObject(std::move(view));
    }
    report->Pages().Add("TksPageDialog");
    const int value = report->Values().AppendEntry();
    report->Values().SetName(value, "Total");
    report->DetailReports().Add("Detail").ReportBody = "<CONFIG/>";
    const std::set<std::string> keys = WrittenKeys(SaveXMLTemplateBytes(*report));
    ksCurrentReport = nullptr;

    ASSERT_GT(keys.size(), 50u);
    const std::vector<std::string> rows = FirstCells(FTemplates);
    for (const std::string &key : keys)
        EXPECT_TRUE(Contains(rows, key)) << "docs/templates.md has no row for the key " << key;
}

} // namespace
