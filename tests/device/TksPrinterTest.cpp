/*
 * These tests pin down how TksPrinter settles a paper setting and turns it into page geometry,
 * both for its built-in virtual printer and for a device behind it. Without a device, AdoptPaper
 * takes sizes from the paper table in tenths of a millimetre, and FillGeometry derives report
 * pixels from them. With FakePrinterDevice attached, the setting goes to the device and the size
 * is read back in points, so the same A4 is 2100 x 2970 in one half and 595 x 842 in the other.
 * The fake's counters show whether a call reached the device or was skipped as unchanged.
 */
#include "device/TksPrinter.h"

#include "device/TksPaperTable.h"
#include "model/TksGlobals.h"
#include "platform/Exception.h"
#include "tests/CaseName.h"
#include "tests/RunStateCheck.h"
#include "tests/output/FakePrinterDevice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using vexlin::test::PrintTo;

struct VirtualGeometryCase
{
    const char *name;
    int code;
    int width; // tenths of a mm as asked
    int height;
    TPrinterOrientation orientation;
    int paperWidth; // as the wrapper settles it
    int paperHeight;
    // The scr and print fields are in report pixels. The printable size is the page less the 18
    // pixel offset on both sides: 752 - 36 = 716.
    int scrWidth;
    int scrHeight;
    int printWidth;
    int printHeight;
};

// Landscape pixels are not the portrait pair exchanged, because the scales across and down differ:
// 2970 tenths give 1071 pixels down but 1064 across, and 2100 give 752 across but 758 down.
const VirtualGeometryCase kVirtualCases[] = {
    {"A4Portrait", 9, 0, 0, poPortrait, 2100, 2970, 752, 1071, 716, 1035},
    {"Letter", 1, 0, 0, poPortrait, 2159, 2794, 773, 1008, 737, 972},
    // Landscape swaps the table size before the conversion.
    {"A4Landscape", 9, 0, 0, poLandscape, 2970, 2100, 1064, 758, 1028, 722},
    {"A4ReverseLandscape", 9, 0, 0, poReverseLandscape, 2970, 2100, 1064, 758, 1028, 722},
    // A custom size is taken as given, whatever the orientation.
    {"Custom", 256, 1000, 500, poPortrait, 1000, 500, 358, 180, 322, 144},
    {"CustomLandscape", 256, 1000, 500, poLandscape, 1000, 500, 358, 180, 322, 144},
    // The size asked with a table code is replaced by the table's.
    {"TableSizeWins", 11, 9999, 9999, poPortrait, 1480, 2100, 530, 758, 494, 722},
};

class VirtualGeometryTest : public TksRunStateFixtureWithParam<VirtualGeometryCase>
{
};

TEST_P(VirtualGeometryTest, FillsGeometryForTheSetting)
{
    const VirtualGeometryCase &c = GetParam();
    TksPrinter printer;
    printer.AdoptPaper(c.code, c.width, c.height, c.orientation);
    EXPECT_EQ(printer.PaperCode(), c.code);
    EXPECT_EQ(printer.PaperWidth(), c.paperWidth);
    EXPECT_EQ(printer.PaperHeight(), c.paperHeight);
    TksPrinterInfo info;
    info.PrnPageWidth = 4242; // printer-dot fields are not the virtual printer's to fill
    printer.FillGeometry(info);
    EXPECT_EQ(info.ScrPageWidth, c.scrWidth);
    EXPECT_EQ(info.ScrPageHeight, c.scrHeight);
    EXPECT_EQ(info.ScrOffsetX, 18);
    EXPECT_EQ(info.ScrOffsetY, 18);
    EXPECT_EQ(info.ScrPrintWidth, c.printWidth);
    EXPECT_EQ(info.ScrPrintHeight, c.printHeight);
    EXPECT_EQ(info.ResX, 300);
    EXPECT_EQ(info.ResY, 300);
    // The value set beforehand must survive, which shows that FillGeometry left the field alone
    // instead of clearing the whole structure.
    EXPECT_EQ(info.PrnPageWidth, 4242);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(TksPrinterTest, VirtualGeometryTest, testing::ValuesIn(kVirtualCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TksPrinterTest, WithoutPrintersOnlyTheVirtualPrinterExists)
{
    TksPrinter printer;
    printer.AttachPrinter(nullptr);
    EXPECT_THAT(printer.PrinterNames(), testing::ElementsAre("Default printer"));
    EXPECT_TRUE(printer.IsVirtual());
    EXPECT_EQ(printer.SelectedPrinterName(), "Default printer");
    EXPECT_EQ(printer.CurrentPaperCode(), 9);
    EXPECT_EQ(printer.PlatformPrinter(), nullptr);
    // 595 x 842 points is A4, which the fake device's list would match; with no device there is no
    // list to search, and the answer is -1.
    EXPECT_EQ(printer.FindPaperBySize(595, 842), -1);
}

TEST(TksPrinterTest, VirtualPrinterListsTheWholeTable)
{
    TksPrinter printer;
    printer.AdoptPaper(9, 0, 0, poPortrait);
    // ASSERT rather than EXPECT, since the lines below index into both lists. Up to code 47 an
    // entry's index is its code less one; after the gap that no longer holds, so a code must be
    // looked up and not computed.
    ASSERT_EQ(printer.PaperList().size(), 117u);
    ASSERT_EQ(printer.PaperCodes().size(), 117u);
    EXPECT_EQ(printer.PaperList()[8], "A4 210 x 297 mm");
    EXPECT_EQ(printer.PaperCodes()[8], 9);
    EXPECT_EQ(printer.PaperCodes()[46], 47);
    EXPECT_EQ(printer.PaperCodes()[47], 50); // 48 and 49 do not occur
    EXPECT_EQ(printer.PaperCodes().back(), 256);
    EXPECT_EQ(printer.PaperList().back(), "");
}

TEST(TksPrinterTest, CurrentPaperCodeOfTheVirtualPrinterIsItsSetting)
{
    TksPrinter printer;
    printer.AdoptPaper(11, 0, 0, poPortrait);
    EXPECT_EQ(printer.CurrentPaperCode(), 11);
    // A custom size is no default for new pages: they fall back to A4.
    printer.AdoptPaper(256, 1000, 500, poPortrait);
    EXPECT_EQ(printer.CurrentPaperCode(), 9);
}

TEST(TksPrinterTest, SameSettingsComparesSizeOnlyForCustomPaper)
{
    TksPrinter printer;
    printer.AdoptPaper(9, 0, 0, poPortrait);
    // The size 1 x 1 differs from the settled 2100 x 2970 and still counts as the same, because
    // code 9 alone fixes the size.
    EXPECT_TRUE(printer.SameSettings(9, 1, 1, poPortrait));
    EXPECT_FALSE(printer.SameSettings(9, 0, 0, poLandscape));
    EXPECT_FALSE(printer.SameSettings(11, 0, 0, poPortrait));
    printer.AdoptPaper(256, 1000, 500, poPortrait);
    EXPECT_TRUE(printer.SameSettings(256, 1000, 500, poPortrait));
    EXPECT_FALSE(printer.SameSettings(256, 1001, 500, poPortrait));
    EXPECT_FALSE(printer.SameSettings(256, 1000, 501, poPortrait));
    // Code -1 means that no setting is remembered, so even the custom paper adopted just before
    // compares as different.
    printer.SetPaperCode(-1);
    EXPECT_FALSE(printer.SameSettings(256, 1000, 500, poPortrait));
}

class RealPrinterTest : public TksRunStateFixture
{
protected:
    RealPrinterTest()
    {
        auto device = std::make_unique<FakePrinterDevice>();
        // The raw pointer has to be taken before the move, which leaves device empty. Tests use it
        // to change the fake and read its counters while the printer owns it.
        fake = device.get();
        printer.AttachPrinter(std::move(device));
    }

    TksPrinter printer;
    FakePrinterDevice *fake; // owned by printer
};

TEST_F(RealPrinterTest, ListsPlatformPrintersThenTheVirtualOne)
{
    EXPECT_THAT(printer.PrinterNames(), testing::ElementsAre("Office", "Lab", "Default printer"));
    // The virtual printer comes after the platform's, so its index equals their number, here 2,
    // and shifts with it.
    EXPECT_EQ(printer.VirtualIndex(), 2);
    EXPECT_EQ(printer.SelectedIndex(), 1); // the platform's current printer
    EXPECT_FALSE(printer.IsVirtual());
    EXPECT_EQ(printer.FindPrinter("Office"), 0);
    EXPECT_EQ(printer.FindPrinter("office"), -1);
    EXPECT_THAT(printer.PaperList(), testing::ElementsAre("A4", "Letter", "A5"));
    EXPECT_THAT(printer.PaperCodes(), testing::ElementsAre(9, 1, 11));
    // The size is read back in points: 2480 x 3508 dots at 300 dpi.
    EXPECT_EQ(printer.PaperWidth(), 595);
    EXPECT_EQ(printer.PaperHeight(), 842);
}

TEST_F(RealPrinterTest, FillsGeometryFromThePrinterDots)
{
    TksPrinterInfo info;
    printer.FillGeometry(info);
    // Each length appears in dots and in report pixels at 300 dpi: a 50 dot margin is 15 pixels,
    // and 2480 - 2 * 50 = 2380 dots are 722 pixels.
    EXPECT_EQ(
        info,
        (TksPrinterInfo {2480, 3508, 752, 1071, 50, 50, 15, 15, 2380, 3408, 722, 1041, 300, 300}));
}

TEST_F(RealPrinterTest, AdoptPaperAppliesOnlyWhenTheSettingChanges)
{
    printer.AdoptPaper(9, 0, 0, poPortrait);
    printer.AdoptPaper(9, 0, 0, poPortrait);
    EXPECT_EQ(fake->orientationChanges, 1);
    printer.AdoptPaper(9, 5, 5, poPortrait); // the size of a table code does not matter
    EXPECT_EQ(fake->orientationChanges, 1);
    printer.AdoptPaper(9, 0, 0, poLandscape);
    EXPECT_EQ(fake->orientationChanges, 2);
    printer.AdoptPaper(11, 0, 0, poLandscape);
    // Only the paper changed here, yet the count rises: the orientation is sent with every applied
    // setting, which is why it can serve as the count of applications.
    EXPECT_EQ(fake->orientationChanges, 3);
    // After a printer change the setting is forgotten, so the same paper applies again.
    printer.SetPaperCode(-1);
    printer.AdoptPaper(11, 0, 0, poLandscape);
    EXPECT_EQ(fake->orientationChanges, 4);
}

TEST(TksPrinterTest, CustomPaperReappliesWhenItsSizeChanges)
{
    TksPrinter printer;
    printer.AdoptPaper(256, 1000, 500, poPortrait);
    // Width and then height change alone, so a comparison that missed either one would keep the
    // old size.
    printer.AdoptPaper(256, 1200, 500, poPortrait);
    EXPECT_EQ(printer.PaperWidth(), 1200);
    printer.AdoptPaper(256, 1200, 700, poPortrait);
    EXPECT_EQ(printer.PaperHeight(), 700);
    TksPrinterInfo info;
    printer.FillGeometry(info);
    EXPECT_EQ(info.ScrPageWidth, 430); // 1200 tenths of a mm = 429.9 pixels
    EXPECT_EQ(info.ScrPageHeight, 253); // 700 = 252.5 pixels
}

TEST_F(RealPrinterTest, SelectsPaperByCodeByListIndexAndBySize)
{
    printer.AdoptPaper(11, 0, 0, poPortrait);
    EXPECT_EQ(fake->currentPaperName(), "A5");
    EXPECT_EQ(printer.CurrentPaperCode(), 11);
    // Codes from 1000 up address the list by position, 1001 - 1000 = 1. The code reported
    // afterwards is the entry's own, 1 for Letter, not 1001.
    printer.AdoptPaper(1001, 0, 0, poPortrait); // entry 1 of the printer's own list
    EXPECT_EQ(fake->currentPaperName(), "Letter");
    EXPECT_EQ(printer.CurrentPaperCode(), 1);
    // A code the printer does not list is matched by size: 3 points under A4 still fits.
    printer.AdoptPaper(77, 592, 839, poPortrait);
    EXPECT_EQ(fake->currentPaperName(), "A4");
    // The size read back is the printer's own.
    EXPECT_EQ(printer.PaperWidth(), 595);
    EXPECT_EQ(printer.PaperHeight(), 842);
}

TEST_F(RealPrinterTest, CustomPaperLeavesThePrinterPaperAlone)
{
    printer.AdoptPaper(11, 0, 0, poPortrait);
    // Adopting A5 has already touched the paper, so the count is compared with this snapshot and
    // not with zero.
    const int changes = fake->paperChanges;
    printer.AdoptPaper(256, 1000, 1000, poPortrait);
    EXPECT_EQ(fake->paperChanges, changes);
    EXPECT_EQ(fake->currentPaperName(), "A5");
}

struct SizeMatchCase
{
    const char *name;
    int width; // points
    int height;
    // Index in the printer's paper list, or -1 when nothing fits.
    int expected;
};

// The tolerance runs one way, for both sides of the paper: against A4 at 595 points wide, 589 is
// accepted, 588 is seven short and fails, and 596 fails because the paper would be too small.
const SizeMatchCase kSizeMatchCases[] = {
    {"Exact", 595, 842, 0},
    {"ThreePointsSmaller", 592, 839, 0},
    {"SixPointsSmaller", 589, 836, 0},
    {"SevenPointsSmaller", 588, 842, -1},
    {"OnePointLarger", 596, 842, -1},
    {"HeightOnePointLarger", 595, 843, -1},
    {"Letter", 610, 790, 1},
    {"Nothing", 100, 100, -1},
};

// RealPrinterTest already brings in testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class FindPaperBySizeTest : public RealPrinterTest,
                            public testing::WithParamInterface<SizeMatchCase>
{
};

TEST_P(FindPaperBySizeTest, MatchesPapersUpToSixPointsLarger)
{
    EXPECT_EQ(printer.FindPaperBySize(GetParam().width, GetParam().height), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(TksPrinterTest, FindPaperBySizeTest, testing::ValuesIn(kSizeMatchCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(RealPrinterTest, LandscapeIsSetOnThePrinterAndReadBack)
{
    printer.AdoptPaper(9, 0, 0, poLandscape);
    EXPECT_EQ(fake->orientationValue, 1);
    EXPECT_EQ(printer.Orientation(), poLandscape);
    // The size read back follows the orientation: A4's 595 x 842 points come back exchanged.
    EXPECT_EQ(printer.PaperWidth(), 842);
    EXPECT_EQ(printer.PaperHeight(), 595);
}

TEST_F(RealPrinterTest, SelectingTheVirtualPrinterListsTheTable)
{
    printer.AdoptPaper(9, 0, 0, poPortrait);
    printer.SelectPrinter(printer.VirtualIndex());
    EXPECT_TRUE(printer.IsVirtual());
    EXPECT_EQ(printer.PaperList().size(), 117u);
    EXPECT_EQ(printer.PaperWidth(), 2100); // tenths of a mm again
    EXPECT_EQ(printer.PaperHeight(), 2970);
    TksPrinterInfo info;
    printer.FillGeometry(info);
    EXPECT_EQ(info.ScrPageWidth, 752);
    EXPECT_EQ(info.ResX, 300);
}

TEST_F(RealPrinterTest, SelectingARealPrinterReadsItsSettings)
{
    printer.SelectPrinter(printer.VirtualIndex());
    // The list changes while the virtual printer is selected, so the new paper can only show up if
    // SelectPrinter reads the device again. At 300 dpi, 600 x 1200 dots are 2 x 4 inches, or 144 x
    // 288 points.
    fake->papers = {{QStringLiteral("Roll"), 0, 600, 1200}};
    fake->currentPaper = 0;
    printer.SelectPrinter(0);
    EXPECT_EQ(fake->current, 0);
    EXPECT_THAT(printer.PaperList(), testing::ElementsAre("Roll"));
    EXPECT_EQ(printer.PaperWidth(), 144);
    EXPECT_EQ(printer.PaperHeight(), 288);
    // An index outside the list is ignored without an error, and the earlier selection stays.
    printer.SelectPrinter(7); // no such printer
    EXPECT_EQ(printer.SelectedIndex(), 0);
}

TEST_F(RealPrinterTest, CurrentPaperCodeIsA4WhenThePrinterListsNoPapers)
{
    fake->papers.clear();
    printer.ReadSettings(true);
    EXPECT_EQ(printer.CurrentPaperCode(), 9);
}

TEST_F(RealPrinterTest, ReadErrorLeavesAOneByOnePaperAndReachesTheCaller)
{
    // A resolution of zero makes the conversion from dots to points impossible. The exception must
    // come through, and the size must be 1 x 1 by then, not the earlier A4 and not zero.
    fake->dpiX = 0;
    EXPECT_THROW(printer.ReadSettings(false), vexlin::Exception);
    EXPECT_EQ(printer.PaperWidth(), 1);
    EXPECT_EQ(printer.PaperHeight(), 1);
}

TEST(TksPrinterTest, AttachesItsDeviceOnlyOnFirstUse)
{
    int made = 0;
    TksPrinter printer([&made] {
        ++made;
        return std::make_unique<FakePrinterDevice>();
    });
    // Constructing the wrapper must not call the factory; asking for the names does, and the later
    // query reuses that device, so the count ends at one.
    EXPECT_EQ(made, 0);
    EXPECT_EQ(printer.PrinterNames().size(), 3u);
    EXPECT_EQ(printer.IsVirtual(), false);
    EXPECT_EQ(made, 1);
}

TEST(TksPrinterTest, TheReportCoreCreatesTheWrapper)
{
    ASSERT_NE(ksPrinter, nullptr);
    EXPECT_EQ(ksPrinter->PrinterNames().back(), "Default printer");
    // The global wrapper may see whatever printers the machine has, so the test fixes only the
    // virtual printer's place at the end, not the number of names.
    EXPECT_EQ(ksPrinter->VirtualIndex(), int(ksPrinter->PrinterNames().size()) - 1);
}

} // namespace
