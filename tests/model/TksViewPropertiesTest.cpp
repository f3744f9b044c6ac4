/*
 * Exercises access to the properties of views and pages by name. Values go in and out as text or
 * through typed setters, and they end up in the plain fields of the objects, which the tests read
 * directly. Reading an unknown property gives a marker text, while writing one raises
 * PropertyError. The views are built on a page held by the fixture, and nothing is drawn or saved.
 */
#include "model/views/TksViewProperties.h"

#include "ModelFixture.h"
#include "model/pages/TksPageReport.h"
#include "model/views/TksBandView.h"
#include "model/views/TksLineView.h"
#include "model/views/TksPictureView.h"
#include "tests/CaseName.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using vexlin::test::PrintTo;

using vexlin::PropertyError;
using vexlin::PropertyKind;

class TksViewPropertiesTest : public ModelFixture
{
protected:
    // The views of each test are created on this page, so it has to outlive them; as a fixture
    // member it does.
    TksPageReport FPage;
};

// One property of each kind, written as text and read back, as templates and scripts use them.
struct TextCase
{
    const char *name;
    const char *property;
    PropertyKind kind;
    const char *written;
    const char *read; // nullptr: the written text
};

// Where the last column is set, reading gives a normal form: "$FF" comes back as 255, names take
// their declared spelling, brackets around a set are dropped and CR LF becomes a single line feed.
// The colour 255 has only its low byte set, which is red, so it reads as clRed.
const TextCase kTextCases[] = {
    // Integers are a page's: views publish none of their own.
    {"Integer", "ColGap", PropertyKind::Integer, "771", nullptr},
    {"IntegerHex", "ColCount", PropertyKind::Integer, "$FF", "255"},
    {"IntegerNegative", "ColGap", PropertyKind::Integer, "-4", nullptr},
    {"ColourName", "FillColor", PropertyKind::Colour, "clRed", nullptr},
    {"ColourNameAnyCase", "FrameColor", PropertyKind::Colour, "CLNAVY", "clNavy"},
    {"ColourNumber", "FillColor", PropertyKind::Colour, "$00123456", nullptr},
    {"ColourDecimal", "FillColor", PropertyKind::Colour, "255", "clRed"},
    {"ColourNone", "FillColor", PropertyKind::Colour, "clNone", nullptr},
    {"ColourSystem", "FillColor", PropertyKind::Colour, "clBtnFace", nullptr},
    {"Enumeration", "FrameStyle", PropertyKind::Enumeration, "kssDashDot", nullptr},
    {"EnumerationAnyCase", "FrameStyle", PropertyKind::Enumeration, "KSSDOUBLE", "kssDouble"},
    {"Boolean", "KeepAspect", PropertyKind::Enumeration, "False", nullptr},
    {"BooleanAnyCase", "Centered", PropertyKind::Enumeration, "true", "True"},
    {"Set", "Frames", PropertyKind::Set, "ksbLeft,ksbBottom", nullptr},
    {"SetWithBrackets", "Frames", PropertyKind::Set, "[ksbTop, ksbRight]", "ksbTop,ksbRight"},
    {"EmptySet", "Frames", PropertyKind::Set, "", nullptr},
    {"Float", "FrameWidth", PropertyKind::Float, "1.5", nullptr},
    // A whole number is written without decimals.
    {"FloatWhole", "FrameWidth", PropertyKind::Float, "2.0", "2"},
    {"String", "SharedName", PropertyKind::String, "logo \xc3\xa9", nullptr},
    {"StringList", "Memo", PropertyKind::StringList, "first\nsecond", nullptr},
    {"StringListCrLf", "Script", PropertyKind::StringList, "a\r\nb", "a\nb"},
    {"ViewGeometry", "Left", PropertyKind::Float, "12", nullptr},
    {"ObjectName", "Name", PropertyKind::String, "Picture9", nullptr},
};

class PropertyTextTest : public TksViewPropertiesTest,
                         public ::testing::WithParamInterface<TextCase>
{
};

TEST_P(PropertyTextTest, WritesAndReadsByName)
{
    const TextCase &c = GetParam();
    TksPictureView picture(&FPage);
    TksPageReport page;
    // The Integer cases are run on a page and the others on a picture view. The casts give both
    // branches the common base type that the conditional operator needs.
    vexlin::PublishedObject &view = c.kind == PropertyKind::Integer
        ? static_cast<vexlin::PublishedObject &>(page)
        : static_cast<vexlin::PublishedObject &>(picture);
    const vexlin::PropertyInfo *info = vexlin::findProperty(view, c.property);
    ASSERT_NE(info, nullptr);
    // Checked before writing, so that a property published under another kind is reported as such
    // and not as a strange text.
    EXPECT_EQ(info->kind, c.kind);
    vexlin::setPropertyText(view, c.property, c.written);
    EXPECT_EQ(vexlin::propertyText(view, c.property), c.read ? c.read : c.written);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PropertyTextTest, ::testing::ValuesIn(kTextCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TksViewPropertiesTest, TypedAccessReachesTheFields)
{
    TksPictureView view(&FPage);
    // The property is published as FillColor; the typed setters ignore case in names as well.
    vexlin::setOrdinalProperty(view, "fillcolor", vexlin::clLime);
    EXPECT_EQ(view.FillColor, vexlin::clLime);
    vexlin::setOrdinalProperty(view, "Frames", ksbTop | ksbRight);
    EXPECT_EQ(view.Frames, ksbTop | ksbRight);
    // Centered is a single bit in Flags. The next checks show that setting it leaves the Stretched
    // bit, which was already on, as it was.
    vexlin::setOrdinalProperty(view, "Centered", 1);
    EXPECT_TRUE(view.Centered());
    EXPECT_EQ(view.Flags & ksFlagStretched, ksFlagStretched); // other bits untouched
    // The property is a float but the field holds whole pixels, so the setter has to round.
    vexlin::setFloatProperty(view, "Top", 10.5);
    EXPECT_EQ(view.FPixelTop, 10); // ties to even
    // DataField takes its value from the Memo text, so writing Memo is enough to change it.
    vexlin::setStringListProperty(view, "Memo", {"Table1.Photo"});
    EXPECT_EQ(vexlin::stringProperty(view, "DataField"), "Table1.Photo");
    EXPECT_EQ(vexlin::ordinalProperty(view, "Visible"), 1);
}

TEST_F(TksViewPropertiesTest, ClassesPublishOnlyTheirOwnLists)
{
    TksBandView band(&FPage);
    TksLineView line(&FPage);
    TksPictureView picture(&FPage);
    // A band descends from TksView, as checked below, and still does not publish FillColor. A
    // property of one view class can therefore not be assumed on another.
    EXPECT_FALSE(vexlin::hasProperty(band, "FillColor"));
    EXPECT_TRUE(vexlin::hasProperty(band, "BandType"));
    EXPECT_TRUE(vexlin::hasProperty(band, "Stretched"));
    EXPECT_FALSE(vexlin::hasProperty(line, "Frames"));
    EXPECT_TRUE(vexlin::hasProperty(line, "FrameStyle"));
    EXPECT_TRUE(vexlin::hasProperty(picture, "Frames"));
    EXPECT_TRUE(band.publishedClass().inheritsFrom("TksView"));
    EXPECT_EQ(band.ClassName(), "TksBandView");
}

TEST_F(TksViewPropertiesTest, MissingAndObjectPropertiesReadAsTheirMarkers)
{
    TksPictureView view(&FPage);
    // Reading a missing name does not throw, unlike writing one.
    EXPECT_EQ(vexlin::propertyText(view, "NoSuchThing"), "??");
    EXPECT_EQ(vexlin::propertyText(view, "Picture"), "Object \"TPicture\" not implemented");
    TksPageReport page;
    EXPECT_EQ(vexlin::propertyText(page, "Margins"), "Object \"TksRect\" not implemented");
    // An object property has no text of its own; its parts are set through the object returned
    // here. That object is the page's own Margins and not a copy, as the last check shows.
    vexlin::PublishedObject *margins = vexlin::objectProperty(page, "Margins");
    ASSERT_NE(margins, nullptr);
    vexlin::setPropertyText(*margins, "Left", "25");
    EXPECT_EQ(page.Margins.Left, 25);
}

TEST_F(TksViewPropertiesTest, BadValuesAreRefused)
{
    TksBandView band(&FPage);

    const struct
    {
        const char *name;
        const char *property;
        const char *text;
        const char *message;
    } cases[] = {
        {"UnknownEnumeration", "BandType", "btSideBar", "Unknown enumeration value: \"btSideBar\""},
        {"EmptyEnumeration", "BandType", "", "Unknown enumeration value: \"\""},
        {"UnknownSetElement", "Restrictions", "vxrDontMove,vxrFly",
         "Unknown enumeration value: \"vxrFly\""},
        {"NotANumber", "Width", "wide", "\"wide\" is not a valid value for property \"Width\""},
        {"NoSuchProperty", "Colour", "1", "Property \"Colour\" does not exist"},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT([&] { vexlin::setPropertyText(band, c.property, c.text); },
                    ::testing::ThrowsMessage<PropertyError>(::testing::StrEq(c.message)));
    }
    // The two refused band types left the field at the value it had when the band was created.
    EXPECT_EQ(band.BandType, btReportTitle);
    // Typed setters check as well: 23 is refused as a band type, and a float setter is refused on
    // an enumeration even though 1.0 is a whole number.
    EXPECT_THROW(vexlin::setOrdinalProperty(band, "BandType", 23), PropertyError);
    EXPECT_THROW(vexlin::setFloatProperty(band, "BandType", 1.0), PropertyError);
}

TEST_F(TksViewPropertiesTest, PagePropertiesByName)
{
    TksPageReport page;
    vexlin::setPropertyText(page, "Orientation", "poLandscape");
    EXPECT_EQ(page.Orientation, poLandscape);
    vexlin::setPropertyText(page, "LayoutOrder", "loRows");
    EXPECT_EQ(page.LayoutOrder, loRows);
    vexlin::setPropertyText(page, "ColCount", "3");
    EXPECT_EQ(page.ColCount, 3);
    vexlin::setPropertyText(page, "UseMargins", "False");
    EXPECT_FALSE(page.UseMargins);
    // A page's Width is an integer property, while the Left and Top of a view are floats. Code
    // that handles both has to ask for the kind.
    EXPECT_EQ(vexlin::findProperty(page, "Width")->kind, PropertyKind::Integer);
}

} // namespace
