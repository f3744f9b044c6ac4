/*
 * Runs one table of patterns through four message helpers and expects the same text from each. The
 * "%s" and "%d" holes are filled from left to right with text arguments. Patterns without
 * arguments go through fewer helpers.
 */
#include "platform/MessageText.h"

#include "files/internal/FileTexts.h"
#include "model/internal/ModelText.h"
#include "platform/internal/PlatformText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct FillCase
{
    const char *name;
    const char *pattern;
    std::vector<std::string> arguments;
    const char *filled;
};

const FillCase kFillCases[] = {
    {"InOrder", "%s: %s", {"Error", "bad"}, "Error: bad"},
    {"NumbersAsText", "Line %d/%d", {"3", "14"}, "Line 3/14"},
    // A missing argument shows as its hole, so the fault is visible.
    {"MissingArgumentStays", "%s (%s)", {"File not found"}, "File not found (%s)"},
    {"ExtraArgumentsIgnored", "%s", {"a", "b"}, "a"},
    {"OtherPercentsStay", "100% of %x and %", {}, "100% of %x and %"},
    {"HoleAtTheEnd", "value %", {"x"}, "value %"},
};

// Every folder's message helper is the one filler and gives the same text.
TEST(MessageTextTest, EveryHelperFillsAlike)
{
    for (const FillCase &c : kFillCases) {
        SCOPED_TRACE(c.name);
        // The views point into the strings of kFillCases, which outlive the loop.
        std::vector<std::string_view> views(c.arguments.begin(), c.arguments.end());
        EXPECT_EQ(vexlin::formatMessageFrom(c.pattern, views.begin(), views.end()), c.filled);
        std::initializer_list<std::string> none = {};
        // FormatText gets a typed empty list here, while formatMessage takes plain empty braces.
        if (c.arguments.empty()) {
            EXPECT_EQ(vexlin::formatMessage(c.pattern, {}), c.filled);
            EXPECT_EQ(vexlin::files::FormatText(c.pattern, none), c.filled);
            continue;
        }
        // The length of a braced list is fixed in the source, so each argument count needs its own
        // branch. The last branch reads two arguments, the most that a case in the table has; a
        // case with three would need another branch.
        if (c.arguments.size() == 1) {
            const std::string &a = c.arguments[0];
            EXPECT_EQ(vexlin::formatMessage(c.pattern, {a}), c.filled);
            EXPECT_EQ(vexlin::files::FormatText(c.pattern, {a}), c.filled);
            EXPECT_EQ(model_internal::FillText(c.pattern, {a}), c.filled);
            EXPECT_EQ(vexlin::internal::fillText(c.pattern, {a}), c.filled);
        } else {
            const std::string &a = c.arguments[0];
            const std::string &b = c.arguments[1];
            EXPECT_EQ(vexlin::formatMessage(c.pattern, {a, b}), c.filled);
            EXPECT_EQ(vexlin::files::FormatText(c.pattern, {a, b}), c.filled);
            EXPECT_EQ(model_internal::FillText(c.pattern, {a, b}), c.filled);
            EXPECT_EQ(vexlin::internal::fillText(c.pattern, {a, b}), c.filled);
        }
    }
}

} // namespace
