/*
 * Runs the closing queries against the test database and compares the results with five rows
 * inserted once for the suite. The tests write nothing themselves, so they can share those rows
 * and the one connection. Where a query needs a closing's own data, the test loads it by id first
 * and then hands over the record or its dates.
 */
#include "domain/Closings.h"

#include "TestDatabase.h"

#include <gtest/gtest.h>

namespace norva::domain {
namespace {

db::Connection& db()
{
    return test::TestDatabase::instance().conn();
}

// Company 10 has three closings out of order and two for one period; 20 has one without dates.
class ClosingsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Rows 2 and 4 each hold half of a closing mark, 2 the user and 4 the date, so the tests
        // can tell which half a query goes by. Rows 3 and 4 share their dates, which leaves the id
        // to order them.
        db().exec(R"SQL(
insert into norva_fis.empresa (codigo_empresa, razao_social) values (10, 'A'), (20, 'B');
insert into norva_fis.apuracao_contabil (id_apuracao_contabil, codigo_empresa, data_inicial,
    data_final, escrituracao_consolidada, usuario_fechamento, data_fechamento) values
    (3, 10, '2022-01-01', '2022-12-31', 1, 'ana', '2023-03-01'),
    (1, 10, '2020-01-01', '2020-12-31', 0, null, null),
    (2, 10, '2021-01-01', '2021-12-31', null, 'ana', null),
    (4, 10, '2022-01-01', '2022-12-31', 0, null, '2023-03-01'),
    (5, 20, null, null, 0, null, null))SQL");
    }
};

TEST_F(ClosingsTest, LoadsAClosingById)
{
    const auto closing = Closings(db()).byId(3);
    ASSERT_TRUE(closing);
    EXPECT_EQ(closing->id, 3);
    EXPECT_EQ(closing->company, 10);
    EXPECT_EQ(closing->start, db::Date(2022, 1, 1));
    EXPECT_EQ(closing->end, db::Date(2022, 12, 31));
    EXPECT_TRUE(closing->consolidated);
    EXPECT_TRUE(closing->closed);

    const auto undated = Closings(db()).byId(5);
    ASSERT_TRUE(undated);
    EXPECT_FALSE(undated->start);
    EXPECT_FALSE(undated->end);
    EXPECT_FALSE(Closings(db()).byId(99));
}

TEST_F(ClosingsTest, IsClosedOnlyWithBothTheUserAndTheDateOfItsClosing)
{
    const struct
    {
        long long id;
        // An id without a row, 99, counts as not closed rather than as an error.
        bool closed;
    } cases[] = {{3, true}, {1, false}, {2, false}, {4, false}, {99, false}};
    for (const auto& c : cases)
        EXPECT_EQ(Closings(db()).isClosed(c.id), c.closed) << c.id;
}

TEST_F(ClosingsTest, FindsTheCompanysClosingsOfExactlyThePeriod)
{
    std::vector<long long> ids;
    for (const auto& closing :
         Closings(db()).ofPeriod(10, db::Date(2022, 1, 1), db::Date(2022, 12, 31)))
        ids.push_back(closing.id);
    EXPECT_EQ(ids, (std::vector<long long>{3, 4}));
    // The start alone is not enough: an end of 30 June instead of 31 December finds nothing.
    // Company 20's closing has null dates and matches no period.
    EXPECT_TRUE(Closings(db()).ofPeriod(10, db::Date(2022, 1, 1), db::Date(2022, 6, 30)).empty());
    EXPECT_TRUE(Closings(db()).ofPeriod(20, db::Date(2022, 1, 1), db::Date(2022, 12, 31)).empty());
}

TEST_F(ClosingsTest, NeighboursAreTheSameCompanysClosingsByStartThenId)
{
    const Closings closings(db());
    const struct
    {
        long long id;
        long long previous; // 0: none
        long long next;
    } cases[] = {{1, 0, 2}, {2, 1, 3}, {3, 2, 4}, {4, 3, 0}, {5, 0, 0}};
    for (const auto& c : cases) {
        const auto closing = closings.byId(c.id);
        ASSERT_TRUE(closing);
        const auto previous = closings.previous(*closing);
        const auto next = closings.next(*closing);
        EXPECT_EQ(previous ? previous->id : 0, c.previous) << c.id;
        EXPECT_EQ(next ? next->id : 0, c.next) << c.id;
    }
}

// A period may be closed only after every earlier one and reopened only before every later one
// is: the neighbours are the company's other closings, closed by their date alone.
TEST_F(ClosingsTest, TellsAnEarlierOpenAndALaterClosedPeriod)
{
    const Closings closings(db());
    const struct
    {
        long long id;
        bool openBefore;
        // Closing 4 has the same dates as 3 and a closing date, yet 3 expects no later closed
        // period: a closing of the same period is not a later one. For closing 2, both 3 and 4 are
        // later.
        bool closedAfter;
    } cases[] = {{1, false, true}, {2, true, true}, {3, true, false}, {4, true, false}};
    for (const auto& c : cases) {
        const auto closing = closings.byId(c.id);
        ASSERT_TRUE(closing);
        EXPECT_EQ(closings.openBefore(10, c.id, *closing->start), c.openBefore) << c.id;
        EXPECT_EQ(closings.closedAfter(10, c.id, *closing->end), c.closedAfter) << c.id;
    }
    EXPECT_FALSE(closings.openBefore(20, 5, db::Date(2030, 1, 1)));
    EXPECT_FALSE(closings.closedAfter(20, 5, db::Date(2000, 1, 1)));
}

} // namespace
} // namespace norva::domain
