/*
 * Runs parameterized statements against a live PostgreSQL server and checks that values keep their
 * type and content both ways. A Statement is given its SQL, then its parameters by name, and is
 * then executed by run or scalar; running it with a parameter unset is an error. The fixture
 * rebuilds one scratch table before each test on a connection shared through TestDatabase. The
 * test that changes a session setting opens a session of its own.
 */
#include "platform/db/Statement.h"

#include "TestDatabase.h"
#include "platform/db/DataError.h"
#include "platform/db/DatabaseError.h"

#include <gtest/gtest.h>

using namespace norva::db;
using norva::test::TestDatabase;

namespace {

class StatementTest : public ::testing::Test
{
protected:
    // Dropping the table first makes each test start empty even if an earlier run was cut short.
    // The raised message level silences the notice that the drop gives when there is no table.
    void SetUp() override
    {
        c.exec("set client_min_messages = warning; drop table if exists st_values; create table "
               "st_values ("
               " id serial primary key, i integer, s smallint, b bigint, n numeric(16,2),"
               " x numeric, d date, ts timestamp, tz timestamptz, v varchar(60), ch char(3),"
               " t text, y bytea, f boolean)");
    }

    // Writes `value` into `column` of a new row and reads it back.
    Value roundTrip(const std::string& column, const Value& value)
    {
        // The column name is joined into the text because a parameter can stand for a value but
        // not for an identifier. Returning the id lets the select find exactly the row just
        // written.
        Statement insert(c, "insert into st_values (" + column +
                                ") values (:value) "
                                "returning id");
        insert.setParam("value", value);
        Value id = Value(insert.run().integer(0, 0));
        Statement select(c, "select " + column + " from st_values where id = :id");
        select.setParam("id", id);
        return select.scalar();
    }

    // A reference to the shared connection, so session settings made through it outlast the test.
    Connection& c = TestDatabase::instance().conn();
};

std::string everyByte()
{
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    // The length 5 is needed: without it the string would end at the first zero byte and the tail
    // would be empty. The tail checks that zeros in the middle do not cut the data.
    return bytes + std::string("\0\0end", 5);
}

} // namespace

TEST_F(StatementTest, everyKindOfValueComesBackExactlyAsItWent)
{
    // The values sit where a careless path would lose something: 9007199254740993 is 2^53 + 1,
    // which a double cannot hold, and the numeric with 30 whole digits exceeds any 64-bit integer.
    // The empty byte string must come back as Bytes and not as null.
    const std::tuple<const char*, Value, ValueType> cases[] = {
        {"i", Value(42), ValueType::Integer},
        {"i", Value(-2147483647 - 1), ValueType::Integer},
        {"s", Value(-7), ValueType::Integer},
        {"b", Value(9007199254740993LL), ValueType::Integer},
        {"n", Value(Decimal::parse("12345678901234.56")), ValueType::Decimal},
        {"n", Value(Decimal::parse("-0.01")), ValueType::Decimal},
        {"x", Value(Decimal::parse("-123456789012345678901234567890.000000001")),
         ValueType::Decimal},
        {"d", Value(Date(2020, 2, 29)), ValueType::Date},
        {"d", Value(Date(1, 1, 1)), ValueType::Date},
        {"ts", Value(DateTime(Date(2021, 12, 31), 23, 59, 59, 123456)), ValueType::DateTime},
        {"tz", Value(DateTime(Date(2021, 6, 1), 8, 30)), ValueType::DateTime},
        {"v", Value("ação: 'x' \"y\" \\ ;"), ValueType::Text},
        {"t", Value::largeText(std::string(200'000, 'L') + "ç"), ValueType::LargeText},
        {"y", Value::bytes(everyByte()), ValueType::Bytes},
        {"y", Value::bytes(""), ValueType::Bytes},
        {"f", Value(true), ValueType::Boolean},
        {"f", Value(false), ValueType::Boolean},
    };
    for (const auto& [column, value, type] : cases) {
        Value back = roundTrip(column, value);
        // The type is checked apart from the value, because equal values can have different types,
        // as with a text and a large text.
        EXPECT_EQ(back.type(), type) << column << " " << value.toText().substr(0, 40);
        EXPECT_EQ(back, value) << column << " " << value.toText().substr(0, 40);
    }
    // The server pads char(3) with blanks, and the blanks are kept when read.
    EXPECT_EQ(roundTrip("ch", Value("S")).toText(), "S  ");
    EXPECT_EQ(roundTrip("n", Value(Decimal::parse("-12.50"))).toText(), "-12.50");
}

TEST_F(StatementTest, nullsOfEveryColumnComeBackNull)
{
    for (const char* column : {"i", "n", "d", "ts", "v", "t", "y", "f"})
        EXPECT_TRUE(roundTrip(column, Value()).isNull()) << column;
}

TEST_F(StatementTest, valuesReachTheServerWithTheirTypes)
{
    // An integer takes the narrowest of the two types seen here that holds it: 5,000,000,000 is
    // beyond 32 bits and goes as bigint.
    const std::pair<Value, const char*> cases[] = {
        {Value(7), "integer"},
        {Value(5'000'000'000LL), "bigint"},
        {Value(Decimal::parse("0.10")), "numeric"},
        {Value(Date(2020, 1, 31)), "date"},
        {Value(DateTime(Date(2020, 1, 31), 1, 2, 3)), "timestamp without time zone"},
        {Value(true), "boolean"},
        {Value::bytes("x"), "bytea"},
    };
    // One statement is reused for all the types, so a run must not keep the parameter type of the
    // run before.
    Statement typeOf(c, "select pg_typeof(:v)::text");
    for (const auto& [value, type] : cases) {
        typeOf.setParam("v", value);
        EXPECT_EQ(typeOf.scalar().toText(), type) << value.toText();
    }
}

TEST_F(StatementTest, decimalsAddUpExactlyOnTheServer)
{
    Statement sum(c, "select :a + :b, :a * 3");
    sum.setParam("a", Decimal::parse("0.1"));
    sum.setParam("b", Decimal::parse("0.2"));
    EXPECT_EQ(sum.scalar(), Value(Decimal::parse("0.3")));
    // The second column is 0.1 * 3, which in binary floating point would not give exactly 0.3.
    EXPECT_EQ(sum.run().text(0, 1), "0.3");
}

TEST_F(StatementTest, aTextIsReadAsTheTypeTheStatementNeeds)
{
    c.exec("insert into st_values (i, n, d) values (12, 12.5, '2020-05-01')");
    Statement find(c, "select count(*) from st_values where i = :k and n = :n and d = :d");
    // Text is sent so that the server reads it as the type of the column it meets. 0012 therefore
    // matches the integer 12 and 12.50 the numeric 12.5, which a comparison as text would miss.
    find.setParam("k", "0012");
    find.setParam("n", "12.50");
    find.setParam("d", "2020-05-01");
    EXPECT_EQ(find.scalar(), Value(1));
}

TEST_F(StatementTest, theSameNameInAnyCaseIsOneValue)
{
    Statement twice(c, "select :x + :X + :x");
    twice.setParam("x", 4);
    // The three spellings share one parameter, so setting x once gives 4 + 4 + 4.
    EXPECT_EQ(twice.parsed().names().size(), 1u);
    EXPECT_EQ(twice.scalar(), Value(12));
}

TEST_F(StatementTest, colonsInLiteralsCastsQuotedNamesAndCommentsAreNotParameters)
{
    // Of all these colons only the one before d starts a parameter. The output joins a:b, the date
    // as text and :c, the value of the column named COL:1.
    Statement s(c, "select 'a:b' || :d::date::text || \"COL:1\" /* :no */ "
                   "from (select ':c' as \"COL:1\") q -- :nor this");
    s.setParam("D", Date(2020, 12, 31));
    EXPECT_EQ(s.scalar(), Value("a:b2020-12-31:c"));
}

TEST_F(StatementTest, aParameterLeftUnsetIsNamedInTheError)
{
    Statement s(c, "select * from st_values where i = :empresa and v = :nome");
    s.setParam("nome", "x");
    try {
        s.run();
        FAIL() << "ran with an unset parameter";
    } catch (const DataError& e) {
        // The error names the parameter in upper case, the form in which the parser stores it,
        // whatever case the statement used.
        EXPECT_NE(std::string(e.what()).find(":EMPRESA"), std::string::npos) << e.what();
    }
    // An explicit null counts as set, so the statement now runs. Clearing the parameters makes
    // them unset again, which differs from null.
    s.setParam("empresa", Value());
    EXPECT_NO_THROW(s.run());
    EXPECT_THROW(s.setParam("nothere", 1), DataError);
    s.clearParams();
    EXPECT_THROW(s.run(), DataError);
}

TEST_F(StatementTest, aTypedNullSettlesWhatTheServerCannotInfer)
{
    Statement s(c, "select :v is null");
    // Nothing in the statement tells the server the type of :v, so an untyped null is rejected
    // there, as a DatabaseError and not a DataError. Giving the null a type resolves it.
    s.setParam("v", Value());
    EXPECT_THROW(s.run(), DatabaseError);
    s.setNull("v", ValueType::Date);
    EXPECT_EQ(s.scalar(), Value(true));
}

TEST_F(StatementTest, changingTheTextKeepsTheValuesOfNamesThatStay)
{
    Statement s(c, "select :a");
    s.setParam("a", 1);
    // The value 1 for a survives the new text, so only b needs setting before the sum gives 3.
    s.setSql("select :a + :b");
    s.setParam("b", 2);
    EXPECT_EQ(s.scalar(), Value(3));
}

TEST_F(StatementTest, datesAreReadInTheSessionsOwnDateStyle)
{
    // A separate session keeps the changed DateStyle away from the connection the other tests
    // share.
    Connection other = TestDatabase::instance().openSession();
    for (const char* style : {"SQL, MDY", "German", "Postgres, DMY", "ISO, DMY"}) {
        // The style changes while the session is open, so reading must follow the current setting
        // and not the one found at connect time.
        other.exec(std::string("set datestyle = '") + style + "'");
        Statement s(other, "select :d::date, :t::timestamp");
        s.setParam("d", Date(2020, 3, 1));
        s.setParam("t", DateTime(Date(2020, 3, 1), 13, 45, 6, 500000));
        EXPECT_EQ(s.scalar(), Value(Date(2020, 3, 1))) << style;
        // scalar reads the first column, so the timestamp needs a statement of its own to be
        // checked.
        Statement t(other, "select :t::timestamp");
        t.setParam("t", DateTime(Date(2020, 3, 1), 13, 45, 6, 500000));
        EXPECT_EQ(t.scalar(), Value(DateTime(Date(2020, 3, 1), 13, 45, 6, 500000))) << style;
    }
}
