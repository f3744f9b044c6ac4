// The fast reader of the form templates are written in builds exactly the tree Qt's reader
// builds, line numbers included, and leaves every other document to Qt's reader.

#include "files/internal/TemplateXmlReaders.h"

#include "files/internal/TVxXMLElement.h"
#include "model/EVexlinException.h"
#include "tests/CaseName.h"
#include "tests/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using Element = TVxXMLConfig::Element;
using vexlin::test::PrintTo;

constexpr int kMaxDepth = TVxXMLConfig::MaxDepth;

// The tree as text, one element a line: depth, name, line and attributes in order.
void Describe(const Element &element, int depth, std::ostringstream &out)
{
    out << std::string(std::size_t(depth), ' ') << element.name << '@' << element.line;
    element.ForEachAttribute([&out](const Element::Attribute &attribute) {
        out << ' ' << attribute.key << "=[" << attribute.value << ']';
    });
    out << '\n';
    element.ForEachChild([depth, &out](const Element &child) { Describe(child, depth + 1, out); });
}

std::string Describe(const Element *root)
{
    std::ostringstream out;
    if (root)
        Describe(*root, 0, out);
    return out.str();
}

struct DocumentCase
{
    const char *name;
    const char *xml;
    bool fast; // read by the fast reader; otherwise by Qt's alone
};

const DocumentCase kDocuments[] = {
    {"Written",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CONFIG>\n  <A Value=\"1\"/>\n</CONFIG>\n", true},
    {"NoDeclaration", "<CONFIG><A Value='x' B=\"y\"/></CONFIG>", true},
    {"ByteOrderMark", "\xEF\xBB\xBF<CONFIG/>", true},
    {"References", "<CONFIG><A Value=\"a&amp;b&lt;&gt;&quot;&apos;&#10;&#x9;&#233;\"/></CONFIG>",
     true},
    {"Utf8Value",
     "<CONFIG><A Value=\"Gr\xC3\xBC\xC3\x9F"
     "e \xE2\x82\xAC \xF0\x9F\x98\x80\"/></CONFIG>",
     true},
    {"Comments", "<!-- a --><CONFIG><!-- b --><A/><!--c--></CONFIG><!-- d -->", true},
    // A start tag over several lines: the line is where it ends, as Qt counts it.
    {"TagOverLines", "<CONFIG>\n<A\n  Value=\"1\"\n  Other=\"2\"\n/>\n<B\n>\n</B\n>\n</CONFIG>",
     true},
    {"DeepAndWide",
     "<CONFIG><P><O1><S><L Value=\"1\"/></S></O1><O2/><O1 Value=\"second\"/></P></CONFIG>", true},
    // Outside the form: Qt's reader reads them.
    {"Text", "<CONFIG>text<A/></CONFIG>", false},
    {"CData", "<CONFIG><![CDATA[x]]></CONFIG>", false},
    {"ProcessingInstruction", "<CONFIG><?pi x?></CONFIG>", false},
    {"OtherDeclaration", "<?xml version=\"1.0\" standalone=\"yes\"?><CONFIG/>", false},
    // Raw tabs and line breaks in a value are normalised to blanks by XML.
    {"RawLineBreakInValue", "<CONFIG><A Value=\"a\nb\tc\"/></CONFIG>", false},
    {"NonAsciiName", "<CONFIG><\xC3\x84rger/></CONFIG>", false},
    {"CommentOverLines", "<CONFIG><!-- a\nb --></CONFIG>", false},
    {"GreaterThanInValue", "<CONFIG><A Value=\"a>b\"/></CONFIG>", true},
};

class TemplateXmlReadersTest : public testing::TestWithParam<DocumentCase>
{
};

TEST_P(TemplateXmlReadersTest, BuildTheTreeQtsReaderBuilds)
{
    const DocumentCase &row = GetParam();
    const QByteArray bytes(row.xml);
    TVxXMLConfig::ElementStore general;
    const std::string expected = Describe(ReadTemplateXmlGeneral(bytes, kMaxDepth, general));
    ASSERT_FALSE(expected.empty());
    TVxXMLConfig::ElementStore fast;
    Element *root = nullptr;
    EXPECT_EQ(ReadTemplateXmlFast(bytes, kMaxDepth, fast, root), row.fast);
    if (row.fast)
        EXPECT_EQ(Describe(root), expected);
    else
        EXPECT_EQ(root, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Documents, TemplateXmlReadersTest, testing::ValuesIn(kDocuments),
                         [](const auto &info) { return info.param.name; });

// Malformed documents are never accepted by the fast reader: Qt's reader refuses them with its
// reasons.
TEST(TemplateXmlReadersMalformedTest, AreLeftToQtsReader)
{
    const char *const malformed[] = {
        "<CONFIG>",
        "<CONFIG></CONFIGX>",
        "<CONFIG><A></B></CONFIG>",
        "<CONFIG><A Value=\"1\" Value=\"2\"/></CONFIG>",
        "<CONFIG><A Value=\"&bogus;\"/></CONFIG>",
        "<CONFIG><A Value=\"&#0;\"/></CONFIG>",
        "<CONFIG><A Value=\"&#xD800;\"/></CONFIG>",
        "<CONFIG><A Value=\"a<b\"/></CONFIG>",
        "<CONFIG><A Value=\"1\"Other=\"2\"/></CONFIG>",
        "<CONFIG><A Value=\"\xC3\"/></CONFIG>",
        "<CONFIG><A Value=\"\xED\xA0\x80\"/></CONFIG>",
        "<CONFIG><!-- a -- b --></CONFIG>",
        "<CONFIG/><CONFIG/>",
        "<CONFIG/>trailing",
        "<!DOCTYPE x><CONFIG/>",
    };
    for (const char *xml : malformed) {
        SCOPED_TRACE(xml);
        TVxXMLConfig::ElementStore fast;
        Element *root = nullptr;
        EXPECT_FALSE(ReadTemplateXmlFast(QByteArray(xml), kMaxDepth, fast, root));
        TVxXMLConfig::ElementStore general;
        EXPECT_THROW(ReadTemplateXmlGeneral(QByteArray(xml), kMaxDepth, general), EVexlinException);
    }
}

// The example templates are in the written form: every one is read fast, into Qt's tree.
TEST(TemplateXmlReadersExampleTest, ReadTheExamplesFast)
{
    for (const char *example : {"examples/macreport.vxf", "examples/grouped.vxf",
                                "examples/masterdetail.vxf", "examples/parameters.vxf"}) {
        SCOPED_TRACE(example);
        QFile file(SourcePath(example));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        TVxXMLConfig::ElementStore general;
        TVxXMLConfig::ElementStore fast;
        Element *root = nullptr;
        ASSERT_TRUE(ReadTemplateXmlFast(bytes, kMaxDepth, fast, root));
        EXPECT_EQ(Describe(root), Describe(ReadTemplateXmlGeneral(bytes, kMaxDepth, general)));
    }
}

TEST(TemplateXmlReadersDepthTest, NestingPastTheLimitIsLeftToQtsReader)
{
    std::string xml = "<CONFIG>";
    for (int i = 0; i < kMaxDepth; ++i)
        xml += "<A>";
    TVxXMLConfig::ElementStore fast;
    Element *root = nullptr;
    EXPECT_FALSE(ReadTemplateXmlFast(QByteArray::fromStdString(xml), kMaxDepth, fast, root));
}

} // namespace
