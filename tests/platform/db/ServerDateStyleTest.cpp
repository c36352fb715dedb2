/*
 * Checks that date text is read according to the DateStyle setting of a PostgreSQL session. The
 * style is parsed first, and the resulting reader then turns server text into dates or timestamps,
 * compared here in ISO form.
 */
#include "platform/db/ServerDateStyle.h"

#include "platform/db/DataError.h"

#include <gtest/gtest.h>

using norva::db::DataError;
using norva::db::ServerDateStyle;

TEST(ServerDateStyle, readsDatesAndTimestampsInEveryStyleTheServerWrites)
{
    // The same day appears as 01/03 under DMY and 03/01 under MDY, so only the style settles the
    // order. A zone suffix is dropped without shifting the clock: 13:45:06+05:30 stays 13:45:06.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"ISO, DMY", "2020-03-01", "2020-03-01 00:00:00"},
        {"ISO, MDY", "2020-03-01 13:45:06.5", "2020-03-01 13:45:06.5"},
        {"ISO, DMY", "2020-03-01 13:45:06.123456-03", "2020-03-01 13:45:06.123456"},
        {"ISO, DMY", "2020-03-01 13:45:06+05:30", "2020-03-01 13:45:06"},
        {"SQL, DMY", "01/03/2020", "2020-03-01 00:00:00"},
        {"SQL, MDY", "03/01/2020 13:45:06.25 UTC", "2020-03-01 13:45:06.25"},
        {"German, DMY", "01.03.2020 13:45:06", "2020-03-01 13:45:06"},
        {"Postgres, DMY", "01-03-2020", "2020-03-01 00:00:00"},
        {"Postgres, MDY", "03-01-2020", "2020-03-01 00:00:00"},
        {"Postgres, DMY", "Sun 01 Mar 13:45:06.5 2020", "2020-03-01 13:45:06.5"},
        {"Postgres, MDY", "Sun Mar 01 13:45:06 2020 PST", "2020-03-01 13:45:06"},
    };
    for (auto [style, text, iso] : cases)
        EXPECT_EQ(ServerDateStyle::parse(style).dateTime(text).toIso(), iso)
            << style << " " << text;
}

TEST(ServerDateStyle, refusesWhatNoDateCanHold)
{
    ServerDateStyle iso = ServerDateStyle::parse("ISO, DMY");
    // PostgreSQL can send these, except the last, which is no leap year. Each must raise an error,
    // not become some nearby date.
    for (const char* text : {"infinity", "-infinity", "2020-03-01 BC", "10000-01-01", "2021-02-29"})
        EXPECT_THROW(iso.date(text), DataError) << text;
}
