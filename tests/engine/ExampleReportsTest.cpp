// The example templates prepare into the pages their readers expect, over the example data.

#include "platform/CsvDataSet.h"
#include "tests/TestSupport.h"
#include "tests/engine/EngineFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// Runs the example templates over their CSV data and compares the prepared pages with literal
// expectations. Each test binds its datasets by name, loads a template, prepares the report, then
// reads the resulting views back from the fixture as strings of the form "Name(left,top) text".
// Most checks look only at the texts of one view name; the grouped test also checks order on the
// page.
class ExampleReportsTest : public EngineFixture
{
protected:
    // A CSV file of the examples as the report dataset `name`, as the command line binds it.
    void BindCsv(const std::string &name, const char *file)
    {
        // Nothing is deleted here: the adaptor is handed FOwner, and the CSV dataset is handed the
        // adaptor.
        auto *adaptor = new TksDBDataSet(&FOwner);
        adaptor->setName(name);
        auto *csv = new vexlin::CsvDataSet(adaptor);
        csv->setName(name);
        csv->setFileName(SourcePath(file));
        csv->open();
        adaptor->SetDataSet(csv);
    }

    // The texts of every view of that name, in order.
    std::vector<std::string> Texts(const std::string &name) const
    {
        // The "(" in the prefix keeps "MemoGroupTotal" from also matching
        // "MemoGroupTotalLabel(40,182) Total East". The cut is at the first space, so
        // "MemoAmount(500,157) 45.25" yields "45.25" and later spaces stay in the text.
        std::vector<std::string> texts;
        for (const auto &page : Pages())
            for (const std::string &view : page)
                if (view.rfind(name + "(", 0) == 0)
                    texts.push_back(view.substr(view.find(' ') + 1));
        return texts;
    }
};

TEST_F(ExampleReportsTest, GroupedListsEachRegionWithItsTotal)
{
    BindCsv("Sales", "examples/sales.csv");
    Report().LoadTemplateFile(SourcePath("examples/grouped.vxf").toStdString());
    EXPECT_TRUE(Prepare());
    // Stops the test here if no page was made, since Pages()[0] is indexed below.
    ASSERT_EQ(Pages().size(), 1u);
    EXPECT_EQ(Texts("MemoRegion"),
              (std::vector<std::string> {"Region: East", "Region: North", "Region: South",
                                         "Region: West"}));
    EXPECT_EQ(Texts("MemoCustomer").size(), 10u);
    EXPECT_EQ(
        Texts("MemoGroupTotalLabel"),
        (std::vector<std::string> {"Total East", "Total North", "Total South", "Total West"}));
    EXPECT_EQ(Texts("MemoGroupTotal"),
              (std::vector<std::string> {"254.75", "382.40", "314.89", "243.75"}));
    // The four group totals add up to this: 254.75 + 382.40 + 314.89 + 243.75 = 1195.79.
    EXPECT_EQ(Texts("MemoGrandTotal"), (std::vector<std::string> {"1195.79"}));
    EXPECT_EQ(Texts("MemoPageNumber"), (std::vector<std::string> {"Page 1 of 1"}));
    // Each group's footer follows its last row, and the next group's header follows the footer.
    const std::vector<std::string> page = Pages()[0];
    // A view that is not found gets page.size(), past every real index.
    const auto at = [&page](const std::string &view) {
        return std::find(page.begin(), page.end(), view) - page.begin();
    };
    // The strings include positions, so moving these views in the template means updating them
    // here.
    EXPECT_LT(at("MemoAmount(500,157) 45.25"), at("MemoGroupTotalLabel(40,182) Total East"));
    EXPECT_LT(at("MemoGroupTotal(500,182) 254.75"), at("MemoRegion(20,210) Region: North"));
}

TEST_F(ExampleReportsTest, MasterDetailListsEachCustomersOrdersWithTheirTotal)
{
    BindCsv("Customers", "examples/customers.csv");
    BindCsv("Orders", "examples/orders.csv");
    Report().LoadTemplateFile(SourcePath("examples/masterdetail.vxf").toStdString());
    EXPECT_TRUE(Prepare());
    ASSERT_EQ(Pages().size(), 1u);
    // The double space survives because the text is cut only at the first space, the one after the
    // position.
    EXPECT_EQ(Texts("MemoCustomer"),
              (std::vector<std::string> {"1  Alder Books", "2  Birch Hardware", "3  Cedar Cafe"}));
    EXPECT_EQ(Texts("MemoItem"),
              (std::vector<std::string> {"Bookshelf", "Reading lamp", "Hammer", "Screws (box)",
                                         "Ladder", "Espresso beans"}));
    EXPECT_EQ(Texts("MemoCustomerTotal"), (std::vector<std::string> {"275.50", "112.10", "22.00"}));
    // The item heading repeats for each of the three customers.
    EXPECT_EQ(Texts("MemoHeadItem").size(), 3u);
    EXPECT_EQ(Texts("MemoPageNumber"), (std::vector<std::string> {"Page 1"}));
}

} // namespace
