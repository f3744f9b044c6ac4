#include "model/dialog/TksControlSettings.h"

#include "platform/MemoryStream.h"
#include "platform/PublishedProperties.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(TksControlSettingsTest, TypedReadsFallBackToTheirDefaults)
{
    TksSettingsList settings;
    settings.SetValue("Text", "North");
    settings.SetBoolean("Checked", true);
    settings.SetInteger("ItemIndex", -1);
    settings.SetValue("Odd", "yes");
    EXPECT_EQ(settings.Text("Text", "x"), "North");
    EXPECT_EQ(settings.Text("Missing", "x"), "x");
    EXPECT_TRUE(settings.Boolean("Checked", false));
    EXPECT_TRUE(settings.Boolean("Odd", true)); // neither True nor False: the default
    EXPECT_FALSE(settings.Boolean("Odd", false));
    EXPECT_EQ(settings.Integer("ItemIndex", 5), -1);
    EXPECT_EQ(settings.Integer("Missing", 5), 5);
    // The default stands in for a missing name, not for a bad number: the entry exists, so the
    // read throws instead of returning 0.
    EXPECT_THAT([&] { settings.Integer("Text", 0); },
                ThrowsMessage<vexlin::PropertyError>(HasSubstr("\"North\" is not a valid value")));
}

TEST(TksControlSettingsTest, StreamFormRoundTripsInWritingOrder)
{
    TksSettingsList settings;
    settings.SetValue("Items", "East\nWest");
    // An empty value is still an entry. With Items written twice and Caption once the list holds
    // two entries, and Items keeps its first place.
    settings.SetValue("Caption", "");
    settings.SetValue("Items", "North"); // rewritten in place
    vexlin::MemoryStream stream;
    settings.WriteToStream(stream);
    stream.writeByte(0x7F); // what follows the record stays unread
    stream.seek(0);
    const TksSettingsList read = TksSettingsList::ReadFromStream(stream);
    EXPECT_EQ(read.Entries(), settings.Entries());
    ASSERT_EQ(read.Entries().size(), 2u);
    EXPECT_EQ(read.Entries()[0].first, "Items");
    EXPECT_EQ(stream.readByte(), 0x7F);
}

TEST(TksControlSettingsTest, DamagedStreamFormsStopWithAStreamError)
{
    const struct
    {
        const char *name;
        // Rows with data pass an explicit length, because their bytes contain zeros, at which a
        // QByteArray made from a bare literal would end.
        QByteArray bytes;
    } cases[] = {
        {"Empty", QByteArray()},
        {"CountPastTheLimit", QByteArray("\x41\x00", 2)},
        {"CountPastTheData", QByteArray("\x02\x00\x01\x00k\x00", 6)},
        {"StringLengthPastTheData", QByteArray("\x01\x00\x01\x00k\x00\xFF\x00v\x00", 10)},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        vexlin::MemoryStream stream(c.bytes);
        // A damaged record must throw rather than return the entries read so far.
        EXPECT_THROW(TksSettingsList::ReadFromStream(stream), vexlin::StreamError);
    }
}

} // namespace
