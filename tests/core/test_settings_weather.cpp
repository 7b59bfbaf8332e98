// Weather channels: the entry check with its limits and rasters, row texts, and creating and
// deleting channels.
#include "editors/settings/tvchannel.h"
#include "model/codeplug.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace zelt {
namespace {

TEST(WeatherEntry, CheckFreLimitsAndRasters) {
    struct Case {
        const char* typed;
        const char* result;
    } cases[] = {
        {"162.55", "162.55"},      // 5 kHz raster
        {"162.4125", "162.4125"},  // 6.25 kHz raster
        {"162.4123", "162.41"},    // off raster: lowered to 5 kHz
        {"162.4149", "162.41"},
        {"155.0025", "155"},
        {"140", ""},  // outside the band: refused, never moved to a limit
        {"143.999", ""},
        {"175", ""},
        {"170.0001", ""},
        {"144", "144"},
        {"170", "170"},
        {" 150 ", "150"},
        {"", ""},
        {".", ""},
        {"1.2.3", ""},
        {"abc", ""},
        {"nan", ""},
        {"inf", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TV_CH_CheckFre(QString::fromLatin1(c.typed)), QString::fromLatin1(c.result))
            << c.typed;
}

TEST(WeatherEntry, StepWorksInUnitsOfTenHertz) {
    EXPECT_DOUBLE_EQ(TV_CH_Step(162.55), 162.55);
    EXPECT_DOUBLE_EQ(TV_CH_Step(162.00625), 162.00625);
    EXPECT_DOUBLE_EQ(TV_CH_Step(162.00624), 162.005);
    // Values that round to a raster point in units of 10 Hz come back untouched.
    EXPECT_DOUBLE_EQ(TV_CH_Step(162.550004), 162.550004);
    EXPECT_DOUBLE_EQ(TV_CH_Step(162.549996), 162.549996);
}

TEST(WeatherEntry, RowTexts) {
    EXPECT_EQ(WeatherFreText(162.55), "162.55000");
    EXPECT_EQ(WeatherFreText(162.4125), "162.41250");
    EXPECT_EQ(WeatherFreText(155), "155.00000");
    EXPECT_EQ(WeatherFreText(99.5), "099.50000");
    EXPECT_EQ(WeatherFreText(0), "000.00000");
    EXPECT_EQ(BandwidthEntries(1), QStringList({"Narrow", "Wide"}));
    EXPECT_EQ(BandwidthEntries(2), QStringList({"窄带", "宽带"}));
}

TEST(WeatherChannels, CreateChangeAndDelete) {
    Codeplug cp;
    TVChannelRec& ch = cp.RadioSet.TVCh[5];
    ch.Flag0 = 1;
    ch.Wide = 0;
    StoreWeatherFrequency(cp, 5, "162.55");
    EXPECT_EQ(ch.Valid, 1);
    EXPECT_DOUBLE_EQ(ch.Fre, 162.55);
    EXPECT_EQ(ch.Flag0, 0);
    EXPECT_EQ(ch.Wide, 1);

    // Changing an existing channel keeps its options.
    ch.Wide = 0;
    ch.Flag0 = 1;
    StoreWeatherFrequency(cp, 5, "170");
    EXPECT_DOUBLE_EQ(ch.Fre, 170.0);
    EXPECT_EQ(ch.Wide, 0);
    EXPECT_EQ(ch.Flag0, 1);

    // Clearing deletes it; the other fields stay for a later re-creation.
    StoreWeatherFrequency(cp, 5, "");
    EXPECT_EQ(ch.Valid, 0);
    EXPECT_DOUBLE_EQ(ch.Fre, 170.0);
    EXPECT_EQ(ch.Wide, 0);

    // A mistyped or out-of-band entry keeps the channel as it is, on a used and on an unused
    // row.
    ch.Valid = 1;
    for (const char* typo : {"16.2.5", ".", "1..6", "175", "143.9"}) {
        SCOPED_TRACE(typo);
        EXPECT_FALSE(StoreWeatherFrequency(cp, 5, typo));
        EXPECT_EQ(ch.Valid, 1);
        EXPECT_DOUBLE_EQ(ch.Fre, 170.0);
        EXPECT_EQ(ch.Wide, 0);
        EXPECT_FALSE(StoreWeatherFrequency(cp, 6, typo));
        EXPECT_EQ(cp.RadioSet.TVCh[6].Valid, 0);
    }
    StoreWeatherFrequency(cp, 5, "");

    // A damaged flag counts as "no channel": the typed frequency creates it.
    cp.RadioSet.TVCh[7].Valid = 2;
    StoreWeatherFrequency(cp, 7, "150");
    EXPECT_EQ(cp.RadioSet.TVCh[7].Valid, 1);
    EXPECT_EQ(cp.RadioSet.TVCh[7].Wide, 1);

    // Rows outside 1..32 are ignored.
    StoreWeatherFrequency(cp, 0, "150");
    StoreWeatherFrequency(cp, 33, "150");
    EXPECT_EQ(cp.RadioSet.TVCh[0].Valid, 0);

    cp.RadioSet.TVCh[32].Valid = 1;
    EXPECT_EQ(WeatherChannelNumbers(cp), QStringList({"7", "32"}));
}

}  // namespace
}  // namespace zelt
