#pragma once

// Variants of a test database that last one scope: statements undone when the scope ends, and
// copies of a closing record removed with it.
#include "TestDatabase.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <utility>

namespace norva::test {

// Runs `change` now and `undo` when the scope ends (each may hold several statements).
class ScopedSql
{
public:
    ScopedSql(const std::string& change, std::string undo) : m_undo(std::move(undo))
    {
        TestDatabase::instance().conn().exec(std::string_view(change));
    }
    ScopedSql(const ScopedSql&) = delete;
    ScopedSql& operator=(const ScopedSql&) = delete;
    ~ScopedSql()
    {
        try {
            TestDatabase::instance().conn().exec(std::string_view(m_undo));
        } catch (const std::exception& error) {
            ADD_FAILURE() << "the database was not put back: " << error.what();
        }
    }

private:
    std::string m_undo;
};

// A copy of a closing record under a fresh id, removed with everything attached to it when the
// scope ends; `changes` is the SET list applied to the copy ("" for none).
class ClosingCopy
{
public:
    ClosingCopy(long long from, long long id, const std::string& changes) : m_id(id)
    {
        db::Connection& conn = TestDatabase::instance().conn();
        conn.exec("insert into norva_fis.apuracao_contabil"
                  " select * from jsonb_populate_record(null::norva_fis.apuracao_contabil,"
                  "   (select to_jsonb(a) || jsonb_build_object('id_apuracao_contabil', $2::bigint)"
                  "      from norva_fis.apuracao_contabil a"
                  "     where a.id_apuracao_contabil = $1::bigint))",
                  {std::to_string(from), std::to_string(id)});
        if (!changes.empty())
            conn.exec("update norva_fis.apuracao_contabil set " + changes +
                          " where id_apuracao_contabil = $1::bigint",
                      {std::to_string(id)});
    }
    ClosingCopy(const ClosingCopy&) = delete;
    ClosingCopy& operator=(const ClosingCopy&) = delete;
    ~ClosingCopy()
    {
        try {
            TestDatabase::instance().conn().exec(
                "delete from norva_fis.apuracao_contabil where id_apuracao_contabil = $1",
                {std::to_string(m_id)});
        } catch (const std::exception& error) {
            ADD_FAILURE() << "closing " << m_id << " was not removed: " << error.what();
        }
    }
    long long id() const { return m_id; }

private:
    long long m_id;
};

} // namespace norva::test
