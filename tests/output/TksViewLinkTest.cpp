/*
 * Checks which link texts of a report become a link, by passing each row's text to ViewLinkOf and
 * comparing the optional result. Accepted texts give either a page number or an address, and the
 * rest give no value.
 */
#include "output/TksViewLink.h"

#include <gtest/gtest.h>

namespace {

struct LinkCase
{
    const char *name;
    const char *urlInfo;
    bool links;
    const char *uri;
    int page;
};

TEST(TksViewLinkTest, KnowsPageLinksAndWebAndMailAddressesOnly)
{
    // Rows that are refused leave uri null and page 0. Page 0 also marks an address, which is why
    // "@0" cannot be a page link. "@99999999999" is beyond the 2147483647 of a 32-bit int and must
    // be refused, not wrapped.
    const LinkCase cases[] = {
        {"Page", "@3", true, "", 3},
        {"PageWithSpaces", "  @12 ", true, "", 12},
        {"Https", "https://example.com/a?b=1&c=2", true, "https://example.com/a?b=1&c=2", 0},
        {"HttpUpperCase", "HTTP://EXAMPLE.COM", true, "HTTP://EXAMPLE.COM", 0},
        {"Mail", "mailto:billing@example.com", true, "mailto:billing@example.com", 0},
        {"Empty", "", false},
        {"PageZero", "@0", false},
        {"PageNotANumber", "@3x", false},
        {"PageHuge", "@99999999999", false},
        // Only the schemes a report's reader expects: no scripts, no local files.
        {"Script", "javascript:alert(1)", false},
        {"File", "file:///etc/passwd", false},
        {"SchemeAlone", "https://", false},
        {"SpaceInside", "https://example.com/a b", false},
        {"PlainText", "see the appendix", false},
    };
    for (const LinkCase &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<TksViewLink> link = ViewLinkOf(c.urlInfo);
        ASSERT_EQ(link.has_value(), c.links);
        // Leaving here keeps the null uri of a refused row out of the comparison below.
        if (!link)
            continue;
        EXPECT_EQ(link->Uri, c.uri);
        EXPECT_EQ(link->PageNumber, c.page);
        EXPECT_EQ(link->IsPage(), c.page != 0);
    }
}

} // namespace
