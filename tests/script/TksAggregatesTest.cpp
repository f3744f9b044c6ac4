#include "script/TksAggregates.h"

#include "ReportLanguageFixture.h"
#include "script/EParserError.h"
#include "tests/CaseName.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

using vexlin::Variant;

namespace {

using vexlin::test::PrintTo;

// Plays the band engine: every record of Customers is a master data row, accumulated into the
// master footer, which then prints.
class TksAggregatesTest : public ReportLanguageFixture
{
protected:
    // Rows beyond the end of rowVisible count as visible, so an empty list shows them all. With
    // {true, false, true} Bob's row is hidden, and a sum over the visible rows is 1.5 + 3 = 4.5.
    void RunRows(const std::vector<std::string> &footerExpressions,
                 const std::vector<bool> &rowVisible = {})
    {
        int row = 0;
        for (FTable->first(); !FTable->eof(); FTable->next(), ++row) {
            // Set again for each row, because an earlier Print in the same test leaves the footer
            // as the current band.
            ksCurrentBand = FDataBand.get();
            FDataBand->SetVisible(row >= int(rowVisible.size()) || rowVisible[size_t(row)]);
            TksAggregates::AccumulateRow(*FFooterBand, [&] {
                for (const std::string &expression : footerExpressions)
                    FRowResults.push_back(Evaluate(expression));
            });
        }
        // A last row that was hidden must not leave the data band hidden for the rest of the test.
        FDataBand->SetVisible(true);
    }

    // Plays the moment the footer prints. Both band globals stay on the footer afterwards; the
    // fixture's destructor puts back the original ones.
    Variant Print(const std::string &expression)
    {
        ksCurrentBand = FFooterBand.get();
        ksAggregateBand = FFooterBand.get();
        FFooterBand->SetVisible(true);
        return Evaluate(expression);
    }

    // One result per expression and row, row after row. RunRows only appends, so a test that calls
    // it twice finds both runs here.
    std::vector<Variant> FRowResults;
};

struct AggregateCase
{
    // Becomes part of the GoogleTest test name, so it must be unique in its table and hold only
    // letters, digits or underscores. The same holds for the direct cases below.
    const char *name;
    const char *expression;
    std::vector<bool> rowVisible; // empty: every row visible
    double result;
};

// Totals come from the amounts 1.5, 2 and 3. With the middle row hidden the average is 4.5 / 2 =
// 2.25, not 4.5 / 3. A third argument of 1 takes hidden rows in again. MIN over no visible row
// must give 0 and not some starting value of the search.
const AggregateCase kAggregateCases[] = {
    {"Sum", "SUM([Amount])", {}, 6.5},
    {"Min", "MIN([Amount])", {}, 1.5},
    {"Max", "MAX([Amount])", {}, 3},
    {"Avg", "AVG([Amount])", {}, 6.5 / 3},
    {"Count", "COUNT(MasterData1)", {}, 3},
    {"NamedBand", "SUM([Amount], MasterData1)", {}, 6.5},
    // Rows are counted only while the band named is the current band.
    {"OtherBand", "SUM([Amount], OtherBand)", {}, 0},
    {"HiddenRowSkipped", "SUM([Amount])", {true, false, true}, 4.5},
    {"HiddenRowCountedWithFlag", "SUM([Amount], MasterData1, 1)", {true, false, true}, 6.5},
    // The average divides by the rows it summed, not by every row the footer saw.
    {"AvgOfVisibleRows", "AVG([Amount])", {true, false, true}, 2.25},
    {"CountOfVisibleRows", "COUNT(MasterData1)", {true, false, true}, 2},
    {"CountWithFlag", "COUNT(MasterData1, 1)", {true, false, true}, 3},
    {"MinAllHidden", "MIN([Amount])", {false, false, false}, 0},
    // A field with a dataset part named together with a data band accumulates per row.
    {"DatasetFieldWithDataBand", "SUM([Customers.Amount], MasterData1)", {}, 6.5},
};

class AggregateBandRouteTest : public TksAggregatesTest,
                               public testing::WithParamInterface<AggregateCase>
{
};

TEST_P(AggregateBandRouteTest, AccumulatesRowsAndPrintsTheResult)
{
    const AggregateCase &c = GetParam();
    RunRows({c.expression}, c.rowVisible);
    const Variant result = Print(c.expression);
    // A printed total is a Double, even for COUNT, which tells it apart from the text "0" that the
    // same expression answers while rows are being accumulated.
    EXPECT_EQ(result.Type(), vexlin::VariantType::Double) << result;
    EXPECT_NEAR(result.ToDouble(), c.result, 1e-12);
    // While accumulating, the aggregates answer the text "0".
    for (const Variant &value : FRowResults)
        EXPECT_EQ(value.ToString(), "0");
}

INSTANTIATE_TEST_SUITE_P(TksAggregates, AggregateBandRouteTest, testing::ValuesIn(kAggregateCases),
                         [](const auto &info) { return info.param.name; });

TEST_F(TksAggregatesTest, SameTextInTwoViewsCountsOncePerRow)
{
    // Two views in a footer may hold the same expression. Each row must be added once for that
    // text: 6.5 and not 13, 3 and not 6.
    RunRows({"SUM([Amount])", "SUM([Amount])", "COUNT(MasterData1)", "COUNT(MasterData1)"});
    EXPECT_DOUBLE_EQ(Print("SUM([Amount])").ToDouble(), 6.5);
    EXPECT_DOUBLE_EQ(Print("COUNT(MasterData1)").ToDouble(), 3);
    EXPECT_EQ(FFooterBand->AggregateCount, 3);
}

TEST_F(TksAggregatesTest, ResetForgetsTheRows)
{
    RunRows({"SUM([Amount])"});
    // Clears the stored totals and the row count together; printing afterwards finds nothing and
    // gives 0 instead of failing.
    TksAggregates::ResetAggregates(*FFooterBand);
    EXPECT_TRUE(FFooterBand->AggregateValues.empty());
    EXPECT_EQ(FFooterBand->AggregateCount, 0);
    EXPECT_EQ(Print("SUM([Amount])").ToDouble(), 0);
}

// The band a total names is found by the system's one rule for names, as every object is: a
// letter's case, accented letters included, does not matter.
TEST_F(TksAggregatesTest, TheBandNamedIsFoundWhateverTheCaseOfItsName)
{
    FDataView->SetName("\xC3\x84pfel"); // "Äpfel"
    // The escapes are the UTF-8 bytes of "Ä" and "ä". The second spelling differs in its accented
    // letter too, so folding only A to Z would not find the band. A hex escape runs on over
    // following hex digits; "p" and "P" are none, so it ends where it should.
    const char *expressions[] = {"SUM([Amount], \xC3\x84pfel)", "SUM([Amount], \xC3\xA4PFEL)"};
    for (const char *expression : expressions) {
        SCOPED_TRACE(expression);
        // The footer outlives the loop's turns, so the totals of the first spelling are dropped
        // before the second is tried.
        TksAggregates::ResetAggregates(*FFooterBand);
        RunRows({expression});
        EXPECT_DOUBLE_EQ(Print(expression).ToDouble(), 6.5);
    }
}

TEST_F(TksAggregatesTest, KeysReplaceEqualSigns)
{
    RunRows({"SUM([Amount] = 2)"});
    ASSERT_EQ(FFooterBand->AggregateValues.size(), 1u);
    // An entry is one string, the key, then "=", then the value. An "=" inside the expression
    // would end the key too early, so it is stored as "_", and the parentheses are dropped. A
    // position of 0 from rfind means that the entry starts with this text.
    EXPECT_EQ(FFooterBand->AggregateValues[0].rfind("SUM[Amount] _ 2=", 0), 0u)
        << FFooterBand->AggregateValues[0];
    // Only the row whose amount is 2 compares equal.
    EXPECT_DOUBLE_EQ(Print("SUM([Amount] = 2)").ToDouble(), 1);
}

TEST_F(TksAggregatesTest, CrossColumnsKeepSeparateStores)
{
    // In cross drawing the totals are kept by column number. Column 2 stores only the tenfold sum,
    // 65, so the plain sum asked for there gives 0, although column 1 holds 6.5 under the same
    // text.
    ksCrossDrawing = true;
    FEngine.columnNo = 1;
    RunRows({"SUM([Amount])"});
    FEngine.columnNo = 2;
    RunRows({"SUM([Amount] * 10)"});
    FEngine.columnNo = 1;
    EXPECT_DOUBLE_EQ(Print("SUM([Amount])").ToDouble(), 6.5);
    FEngine.columnNo = 2;
    EXPECT_DOUBLE_EQ(Print("SUM([Amount] * 10)").ToDouble(), 65);
    EXPECT_EQ(Print("SUM([Amount])").ToDouble(), 0);
}

struct DirectCase
{
    const char *name;
    const char *expression;
    double result;
};

// These names carry the dataset, or are the dataset, and name no band. No rows are run beforehand:
// the total is computed when it is printed.
const DirectCase kDirectCases[] = {
    {"Sum", "SUM([Customers.Amount])", 6.5}, {"Min", "MIN([Customers.Amount])", 1.5},
    {"Max", "MAX(Customers.Amount)", 3},     {"Avg", "AVG([Customers.Amount])", 6.5 / 3},
    {"Count", "COUNT(Customers)", 3},        {"CountBracketed", "COUNT([Customers])", 3},
};

class AggregateDirectRouteTest : public TksAggregatesTest,
                                 public testing::WithParamInterface<DirectCase>
{
};

TEST_P(AggregateDirectRouteTest, ReadsTheWholeDatasetWhenPrinted)
{
    // Parks the cursor at a known place, so that a scan which leaves it at the end is noticed.
    FTable->moveTo(1);
    EXPECT_NEAR(Print(GetParam().expression).ToDouble(), GetParam().result, 1e-12);
    // The dataset is back where it was and its controls are enabled again.
    EXPECT_EQ(FTable->position(), 1);
    EXPECT_FALSE(FTable->controlsDisabled());
}

INSTANTIATE_TEST_SUITE_P(TksAggregates, AggregateDirectRouteTest, testing::ValuesIn(kDirectCases),
                         [](const auto &info) { return info.param.name; });

TEST_F(TksAggregatesTest, DirectRouteDoesNothingWhileAccumulating)
{
    // The dataset is named without a band, so each row answers "0" and leaves no entry in the
    // footer. Compare the case with MasterData1 above, which does accumulate.
    RunRows({"SUM([Customers.Amount])"});
    for (const Variant &value : FRowResults)
        EXPECT_EQ(value.ToString(), "0");
    EXPECT_TRUE(FFooterBand->AggregateValues.empty());
}

TEST_F(TksAggregatesTest, DirectRouteWithoutBandReadsTheDataset)
{
    // This route needs only the dataset, so it must work with no band set at all.
    ksCurrentBand = nullptr;
    ksAggregateBand = nullptr;
    EXPECT_DOUBLE_EQ(Evaluate("SUM([Customers.Amount])").ToDouble(), 6.5);
    EXPECT_DOUBLE_EQ(Evaluate("COUNT(Customers)").ToDouble(), 3);
}

// An expression evaluated on its own (vexlin eval, the designer's test) has no band to accumulate
// in: what the dataset cannot give at once is an error, where it printed 0 without a word.
TEST_F(TksAggregatesTest, OutsideAPreparationWhatTheDatasetCannotGiveIsAnError)
{
    ksCurrentBand = nullptr;
    ksAggregateBand = nullptr;
    ksCurrentView = nullptr;
    FResolver->SetPageEngine(nullptr);
    EXPECT_DOUBLE_EQ(Evaluate("SUM([Customers.Amount])").ToDouble(), 6.5);
    EXPECT_DOUBLE_EQ(Evaluate("COUNT(Customers)").ToDouble(), 3);

    const struct
    {
        const char *expression;
        const char *message;
    } refused[] = {
        {"SUM([Customers.Amont])",
         "SUM(Customers.Amont): \"Customers.Amont\" is no field of a dataset; outside a "
         "report's bands SUM reads one field over the whole dataset, such as SUM(Sales.Amount)"},
        {"AVG(Customers.Amount * 2)", "\"Customers.Amount * 2\" is no field of a dataset"},
        {"MAX(MasterData1)", "MAX(MasterData1): \"MasterData1\" is no field"},
        {"COUNT(Customerz)",
         "COUNT(Customerz): \"Customerz\" names no dataset; outside a "
         "report's bands COUNT counts the records of a dataset"},
    };

    for (const auto &c : refused) {
        SCOPED_TRACE(c.expression);
        try {
            Evaluate(c.expression);
            ADD_FAILURE() << "no error";
        } catch (const EParserError &error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(c.message));
        }
    }
    // A band named where the rows of a band count: the field is there, the rows are not.
    ksCurrentPage = FPage;
    try {
        Evaluate("SUM([Customers.Amount], MasterData1)");
        ADD_FAILURE() << "no error";
    } catch (const EParserError &error) {
        EXPECT_THAT(error.what(),
                    testing::HasSubstr("SUM(Customers.Amount, MasterData1): outside "
                                       "a report's bands no rows of MasterData1"));
    }
    // Within a preparation, before any band (a report's script), the value stays as it came.
    FResolver->SetPageEngine(&FEngine);
    EXPECT_EQ(Evaluate("SUM([Customers.Amont])").ToString(), "0");
}

TEST_F(TksAggregatesTest, EmptyDatasetGivesZero)
{
    // AVG has no rows to divide by, and MIN and MAX have no value to start from; each must still
    // give 0.
    FTable->emptyTable();
    for (const char *expression :
         {"MIN([Customers.Amount])", "MAX([Customers.Amount])", "AVG([Customers.Amount])",
          "SUM([Customers.Amount])", "COUNT(Customers)"}) {
        SCOPED_TRACE(expression);
        EXPECT_EQ(Print(expression).ToDouble(), 0);
    }
}

TEST_F(TksAggregatesTest, OutsideAFooterTheResultIsTextZero)
{
    // First the aggregate band is a data band, then there is none. Both give the text "0", not a
    // Double, since neither is a footer that could hold a total.
    ksCurrentBand = FDataBand.get();
    ksAggregateBand = FDataBand.get();
    const Variant value = Evaluate("SUM([Amount])");
    EXPECT_EQ(value.Type(), vexlin::VariantType::Text);
    EXPECT_EQ(value.ToString(), "0");
    ksAggregateBand = nullptr;
    EXPECT_EQ(Evaluate("SUM([Amount])").ToString(), "0");
}

TEST_F(TksAggregatesTest, FooterKinds)
{
    for (TksBandType kind : {btReportSummary, btPageFooter, btMasterFooter, btDetailFooter,
                             btSubDetailFooter, btGroupFooter, btCrossFooter})
        EXPECT_TRUE(IsFooterKind(kind)) << kind;
    for (TksBandType kind : {btReportTitle, btMasterData, btGroupHeader, btChild})
        EXPECT_FALSE(IsFooterKind(kind)) << kind;
}

TEST_F(TksAggregatesTest, AccumulationRestoresTheFooterWhenEvaluationFails)
{
    // Both settings get known values first, so any change made for the accumulation and not undone
    // after the exception shows up in the checks below.
    FFooterBand->SetVisible(true);
    ksAggregateBand = nullptr;
    EXPECT_THROW(TksAggregates::AccumulateRow(*FFooterBand, [] { throw vexlin::Exception("x"); }),
                 vexlin::Exception);
    EXPECT_TRUE(FFooterBand->Visible());
    EXPECT_EQ(ksAggregateBand, nullptr);
}

} // namespace
