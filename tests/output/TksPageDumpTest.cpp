/*
 * Writes chosen pages as JSON into a memory buffer, parses the result with Qt and compares the
 * tree with the views that were added. Each test builds its pages through the fixture's helpers
 * and then calls Dump with 0-based page indices. Since every dump passes through the parser, each
 * test also checks that the output is valid JSON.
 */
#include "output/TksPageDump.h"

#include "model/views/TksWrappedLine.h"
#include "tests/output/PreparedReportFixture.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gmock/gmock.h>

namespace {

class TksPageDumpTest : public PreparedReportFixture
{
protected:
    // A dump that does not parse yields an empty object, so later lookups fail as well. The checks
    // are EXPECT because the fatal ASSERT forms cannot be used in a function that returns a value.
    QJsonObject Dump(const std::vector<int> &indices)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        TksPageDump::Write(FPages, indices, buffer);
        EXPECT_TRUE(bytes.endsWith("}\n"));
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
        return document.object();
    }
};

TEST_F(TksPageDumpTest, ListsEveryViewOfThePagesInStoredOrder)
{
    AddPage([](TksPage &page) {
        AddMemo(page, "Title", 10, 20, {"Sales", "2024"}, 200);
        AddLine(page, "Rule", 10, 60, 500);
    });
    AddNumberedPages(1);
    const QJsonObject dump = Dump({0, 1});
    // The key list is compared whole, so a new top-level key fails here.
    ASSERT_EQ(dump.keys(), QStringList {"pages"});
    const QJsonArray pages = dump["pages"].toArray();
    ASSERT_EQ(pages.size(), 2);
    // A4 in report pixels, as stored.
    EXPECT_EQ(pages[0]["width"].toInt(), 752);
    EXPECT_EQ(pages[0]["height"].toInt(), 1071);
    const QJsonArray views = pages[0]["views"].toArray();
    ASSERT_EQ(views.size(), 2);
    const QJsonObject memo = views[0].toObject();
    EXPECT_EQ(memo["class"].toString(), "TksMemoView");
    EXPECT_EQ(memo["name"].toString(), "Title");
    EXPECT_EQ(memo["x"].toInt(), 10);
    EXPECT_EQ(memo["y"].toInt(), 20);
    EXPECT_EQ(memo["dx"].toInt(), 200);
    EXPECT_EQ(memo["dy"].toInt(), 40);
    EXPECT_EQ(memo["text"].toArray(), QJsonArray({"Sales", "2024"}));
    const QJsonObject line = views[1].toObject();
    EXPECT_EQ(line["class"].toString(), "TksLineView");
    EXPECT_EQ(line["dx"].toInt(), 500);
    // Only memos carry text.
    EXPECT_FALSE(line.contains("text"));
    // AddNumberedPages counts its own pages from one: the report's second page therefore reads
    // "Page 1", in the view after its row.
    EXPECT_EQ(pages[1]["views"][1]["text"].toArray(), QJsonArray({"Page 1"}));
}

TEST_F(TksPageDumpTest, TakesThePagesAskedForInTheirOrder)
{
    AddNumberedPages(3);
    // Index 2 is the page with "Row 3" and index 0 the one with "Row 1", so the output follows the
    // list and not the report.
    const QJsonArray pages = Dump({2, 0})["pages"].toArray();
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages[0]["views"][0]["text"][0].toString(), "Row 3");
    EXPECT_EQ(pages[1]["views"][0]["text"][0].toString(), "Row 1");
    // An empty list gives no pages here; it does not stand for all of them.
    EXPECT_TRUE(Dump({})["pages"].toArray().isEmpty());
}

// A memo split across pages keeps its lines in the wrapped form (paragraph mark and width after
// the text); the dump shows the lines as printed.
TEST_F(TksPageDumpTest, WrappedLinesShowTheirTextOnly)
{
    // The last line has no text but must still appear as "", or the memo would lose a line.
    AddPage([](TksPage &page) {
        AddMemo(page, "Split", 0, 0,
                {EncodeWrappedLine("first part of", false, 80),
                 EncodeWrappedLine("a paragraph", true, 300), EncodeWrappedLine("", true, 0)});
    });
    EXPECT_EQ(Dump({0})["pages"][0]["views"][0]["text"].toArray(),
              QJsonArray({"first part of", "a paragraph", ""}));
}

TEST_F(TksPageDumpTest, AnyPrintedTextStaysValidJson)
{
    // Quote, backslash, tab and the control byte 07 need escaping in JSON; C3 BC is valid UTF-8
    // and FF never is. The blank after each hex escape ends it, since a following letter such as b
    // would be read as another hex digit.
    const std::string text = "quote \" backslash \\ tab \t bell \x07 \xC3\xBC bad \xFF end";
    AddPage([&](TksPage &page) { AddMemo(page, "Odd \"name\"", 0, 0, {text, ""}); });
    const QJsonObject view = Dump({0})["pages"][0]["views"][0].toObject();
    EXPECT_EQ(view["name"].toString(), QString::fromUtf8("Odd \"name\""));
    const QJsonArray lines = view["text"].toArray();
    ASSERT_EQ(lines.size(), 2);
    // A byte that is not UTF-8 becomes the replacement character; everything else is kept.
    EXPECT_EQ(
        lines[0].toString(),
        QString::fromUtf8("quote \" backslash \\ tab \t bell \x07 \xC3\xBC bad \xEF\xBF\xBD end"));
    // The empty line stays in the array.
    EXPECT_EQ(lines[1].toString(), "");
}

} // namespace
