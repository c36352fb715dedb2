#include "BulkLoad.h"

namespace norva::demo {

BulkLoad::BulkLoad(db::Connection& conn, const std::vector<std::string>& tables) : m_conn(conn)
{
    for (const std::string& table : tables) {
        db::Result keys = m_conn.exec(
            "select quote_ident(conname), pg_get_constraintdef(oid) from pg_constraint "
            "where conrelid = $1::regclass and contype = 'f'",
            {table});
        for (int i = 0; i < keys.rows(); ++i) {
            m_conn.exec("alter table " + table + " drop constraint " + keys.text(i, 0));
            m_restore.push_back("alter table " + table + " add constraint " + keys.text(i, 0) +
                                " " + keys.text(i, 1));
        }
        db::Result indexes = m_conn.exec(
            "select i.indexrelid::regclass::text, pg_get_indexdef(i.indexrelid) from pg_index i "
            "where i.indrelid = $1::regclass and not i.indisprimary "
            "and not exists (select 1 from pg_constraint c where c.conindid = i.indexrelid)",
            {table});
        for (int i = 0; i < indexes.rows(); ++i) {
            m_conn.exec("drop index " + indexes.text(i, 0));
            m_restore.push_back(indexes.text(i, 1));
        }
    }
}

void BulkLoad::restore()
{
    // Indexes first, so that the foreign-key checks that follow can use them.
    for (auto it = m_restore.begin(); it != m_restore.end(); ++it)
        if (it->rfind("alter table", 0) != 0)
            m_conn.exec(*it);
    for (const std::string& statement : m_restore)
        if (statement.rfind("alter table", 0) == 0)
            m_conn.exec(statement);
    m_restore.clear();
}

} // namespace norva::demo
