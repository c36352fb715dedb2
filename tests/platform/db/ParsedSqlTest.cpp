/*
 * Checks the rewriting of named parameters such as :a into the numbered $1 form that PostgreSQL
 * takes. Each statement is parsed once, and both the rewritten text and the name list are
 * compared, since a value finds its number through that list. Most cases hold colons that belong
 * to literals, casts, comments or array slices and must pass through untouched.
 */
#include "platform/db/ParsedSql.h"

#include "platform/db/DataError.h"

#include <gtest/gtest.h>

using norva::db::DataError;
using norva::db::ParsedSql;

namespace {

// The names stand in upper case in order of first appearance, so the name at index 0 belongs to
// $1. A repeated name takes no second entry.
struct Case
{
    const char* sql;
    const char* text;
    std::vector<std::string> names;
};

// In these statements :no marks a colon that must be left alone and :yes one that must be
// replaced. An unterminated literal swallows the rest of the text, so it yields no names and no
// error.
const Case kCases[] = {
    {"select * from t where a = :a", "select * from t where a = $1", {"A"}},
    {"select 'a:b', :x", "select 'a:b', $1", {"X"}},
    {"select 'it''s :no', :yes", "select 'it''s :no', $1", {"YES"}},
    {"select E'it\\'s :no', :yes", "select E'it\\'s :no', $1", {"YES"}},
    {"select x::date, :d::date from t", "select x::date, $1::date from t", {"D"}},
    {"select \"COL:1\", \"a\"\":b\" from t where c = :c",
     "select \"COL:1\", \"a\"\":b\" from t where c = $1",
     {"C"}},
    {"select 1 -- :no 'open\n, :yes", "select 1 -- :no 'open\n, $1", {"YES"}},
    {"select /* :no /* nested :no */ still :no */ :yes",
     "select /* :no /* nested :no */ still :no */ $1",
     {"YES"}},
    {"select $$ :no $$, $body$ :no ' $body$, :yes",
     "select $$ :no $$, $body$ :no ' $body$, $1",
     {"YES"}},
    {"where a = :id or b = :ID or c = :Id", "where a = $1 or b = $1 or c = $1", {"ID"}},
    {"values (:a,:b,:a)", "values ($1,$2,$1)", {"A", "B"}},
    {"update t set k = :K where k = :OLD_K", "update t set k = $1 where k = $2", {"K", "OLD_K"}},
    {"select a[1:2], a[i:j], :yes", "select a[1:2], a[i:j], $1", {"YES"}},
    {"x := :v", "x := $1", {"V"}},
    {"where code = :1", "where code = $1", {"1"}},
    {"select a$b, :a_1", "select a$b, $1", {"A_1"}},
    {"select ':' || :x || ':'", "select ':' || $1 || ':'", {"X"}},
    {"select 'unterminated :no", "select 'unterminated :no", {}},
};

} // namespace

TEST(ParsedSql, colonsOutsideParametersAreLeftAlone)
{
    for (const Case& c : kCases) {
        ParsedSql p = ParsedSql::parse(c.sql);
        EXPECT_EQ(p.text(), c.text) << c.sql;
        EXPECT_EQ(p.names(), c.names) << c.sql;
    }
}

TEST(ParsedSql, namesAreFoundInAnyCase)
{
    ParsedSql p = ParsedSql::parse("select :Empresa, :old_Id");
    EXPECT_EQ(p.indexOf("EMPRESA"), 0);
    EXPECT_EQ(p.indexOf("empresa"), 0);
    EXPECT_EQ(p.indexOf("OLD_ID"), 1);
    // A name must match whole: id is not found inside OLD_ID, and -1 reports the absence.
    EXPECT_EQ(p.indexOf("id"), -1);
}

TEST(ParsedSql, refusesPositionalParametersSoTheyCannotBeMixedUpWithNamedOnes)
{
    // A $1 in the statement itself would clash with the numbers given to named parameters. Inside
    // a quoted or dollar-quoted literal it is plain text and passes.
    EXPECT_THROW(ParsedSql::parse("select * from t where a = $1"), DataError);
    EXPECT_NO_THROW(ParsedSql::parse("select '$1', $$ $1 $$"));
}
