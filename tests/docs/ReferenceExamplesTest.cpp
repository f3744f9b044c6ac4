// Every example of the reference is real: each ```output block is what `vexlin render` prints for
// the template and data it names (as the text output, pages apart at "(next page)"), each ```xml
// block is a part of the template under docs/examples/ it names, every template there is
// rendered by some block, and every row of an "Expression | Prints" table is what a memo prints
// for that bracket.

#include "ReferenceText.h"
#include "tests/RunStateCheck.h"
#include "tests/ToolRun.h"
#include "tests/script/ReportLanguageFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

const char *const kReferences[] = {"templates.md", "language.md", "cli.md"};

std::string WithoutTrailingBlanks(const std::vector<std::string> &lines)
{
    std::vector<std::string> kept;
    for (const std::string &line : lines)
        kept.push_back(
            QString::fromStdString(line).remove(QRegularExpression("\\s+$")).toStdString());
    while (!kept.empty() && kept.back().empty())
        kept.pop_back();
    std::string text;
    for (const std::string &line : kept)
        text += line + "\n";
    return text;
}

// The tool's text output of a render, with each page break as the line "(next page)".
std::string RenderedText(const QStringList &arguments, std::string &error)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.txt"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Number and date texts as the reference shows them: "." decimals, month names in English.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    const QString docs = QStringLiteral(VEXLIN_SOURCE_DIR "/docs");
    QStringList withOutput = QStringList {QStringLiteral("render")} + arguments;
    withOutput << QStringLiteral("-o") << out;
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(docs);
    process.start(ToolPath(), withOutput);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        error = process.readAllStandardError().toStdString();
        return {};
    }
    QFile file(out);
    if (!file.open(QIODevice::ReadOnly)) {
        error = "no output written";
        return {};
    }
    const QString text = QString::fromUtf8(file.readAll()).replace(QChar('\f'), "(next page)\n");
    return WithoutTrailingBlanks(Lines(text.toStdString()));
}

class ReferenceExamplesTest : public TksRunStateFixture
{
protected:
    void SetUp() override
    {
        if (!QFileInfo(ToolPath()).isExecutable())
            GTEST_SKIP() << "the vexlin tool is not built";
    }
};

TEST_F(ReferenceExamplesTest, EveryOutputBlockIsWhatTheToolRenders)
{
    int blocks = 0;
    for (const char *reference : kReferences) {
        for (const FencedBlock &block : FencedBlocks(ReadReference(reference))) {
            if (block.info.rfind("output ", 0) != 0)
                continue;
            ++blocks;
            SCOPED_TRACE(std::string(reference) + ":" + std::to_string(block.firstLine));
            const QStringList arguments =
                QString::fromStdString(block.info.substr(7)).split(' ', Qt::SkipEmptyParts);
            std::string error;
            const std::string rendered = RenderedText(arguments, error);
            EXPECT_TRUE(error.empty()) << error;
            EXPECT_EQ(rendered, WithoutTrailingBlanks(block.lines))
                << "scripts/update-reference.py writes what the tool prints now";
        }
    }
    EXPECT_GT(blocks, 0);
}

TEST_F(ReferenceExamplesTest, EveryTemplateOfTheExamplesIsRendered)
{
    std::set<std::string> rendered;
    for (const char *reference : kReferences) {
        for (const FencedBlock &block : FencedBlocks(ReadReference(reference))) {
            if (block.info.rfind("output ", 0) != 0)
                continue;
            const QStringList arguments =
                QString::fromStdString(block.info.substr(7)).split(' ', Qt::SkipEmptyParts);
            if (!arguments.isEmpty())
                rendered.insert(arguments.first().toStdString());
        }
    }
    const QDir examples(QStringLiteral(VEXLIN_SOURCE_DIR "/docs/examples"));
    const QStringList templates = examples.entryList({QStringLiteral("*.vxf")}, QDir::Files);
    EXPECT_FALSE(templates.isEmpty());
    for (const QString &name : templates)
        EXPECT_TRUE(rendered.count("examples/" + name.toStdString()))
            << "no output block renders docs/examples/" << name.toStdString();
}

// The lines of a template, each without the blanks around it.
std::vector<std::string> TrimmedLines(const std::string &text)
{
    std::vector<std::string> lines;
    for (const std::string &line : Lines(text))
        lines.push_back(Trimmed(line));
    return lines;
}

TEST(ReferenceTemplatePartsTest, EveryXmlBlockIsPartOfTheTemplateItNames)
{
    int blocks = 0;
    for (const char *reference : kReferences) {
        for (const FencedBlock &block : FencedBlocks(ReadReference(reference))) {
            if (block.info.rfind("xml ", 0) != 0)
                continue;
            ++blocks;
            const std::string file = Trimmed(block.info.substr(4));
            SCOPED_TRACE(std::string(reference) + ":" + std::to_string(block.firstLine) + " "
                         + file);
            const std::vector<std::string> whole = TrimmedLines(ReadReference(file));
            ASSERT_FALSE(whole.empty()) << "docs/" << file << " cannot be read";
            std::vector<std::string> part = TrimmedLines(WithoutTrailingBlanks(block.lines));
            part.pop_back(); // the empty line after the last
            EXPECT_NE(std::search(whole.begin(), whole.end(), part.begin(), part.end()),
                      whole.end())
                << "the block is not a part of docs/" << file;
        }
    }
    EXPECT_GT(blocks, 0);
}

// A memo's bracket, evaluated as a report evaluates it (no format of the memo's own), with the
// settings the reference's examples assume: "." decimals, month/day/year dates.
class ReferenceExpressionsTest : public ReportLanguageFixture
{
};

TEST_F(ReferenceExpressionsTest, EveryExpressionPrintsWhatTheReferenceSays)
{
    const auto rows = TableRows(ReadReference("language.md"), {"Expression", "Prints"});
    ASSERT_GT(rows.size(), 20u);
    for (const auto &row : rows) {
        const std::string expression = Unquoted(row[0]);
        SCOPED_TRACE(expression);
        std::string printed;
        EXPECT_NO_THROW(printed = FResolver->BracketValueText(expression));
        EXPECT_EQ(printed, Unquoted(row[1]));
    }
}

} // namespace
