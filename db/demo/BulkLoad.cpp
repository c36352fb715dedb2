#include "BulkLoad.h"

#include <stdexcept>

namespace norva::demo {

BulkLoad::BulkLoad(db::Connection& conn, const std::vector<std::string>& tables) : m_conn(conn)
{
    std::string list;
    for (const std::string& table : tables) {
        if (m_conn.exec("select exists (select 1 from " + table + ")").text(0, 0) == "t")
            throw std::runtime_error("bulk load into " + table + ", which already has rows");
        list += (list.empty() ? "'" : ",'") + table + "'::regclass";
    }
    // Foreign keys from and to the tables, then their keys and indexes. Each comes back in
    // restore(): keys and indexes first, so that the foreign-key checks can use them.
    db::Result keys = m_conn.exec(
        "select conrelid::regclass::text, quote_ident(conname), pg_get_constraintdef(oid), "
        "contype from pg_constraint where contype in ('f', 'p', 'u') "
        "and (conrelid in (" +
        list + ") or (contype = 'f' and confrelid in (" + list +
        "))) "
        "order by contype = 'f' desc");
    std::vector<std::string> foreignKeys;
    for (int i = 0; i < keys.rows(); ++i) {
        const std::string table = keys.text(i, 0);
        m_conn.exec("alter table " + table + " drop constraint " + keys.text(i, 1));
        const std::string add =
            "alter table " + table + " add constraint " + keys.text(i, 1) + " " + keys.text(i, 2);
        (keys.text(i, 3) == "f" ? foreignKeys : m_restore).push_back(add);
    }
    db::Result indexes =
        m_conn.exec("select indexrelid::regclass::text, pg_get_indexdef(indexrelid) from pg_index "
                    "where indrelid in (" +
                    list + ")");
    for (int i = 0; i < indexes.rows(); ++i) {
        m_conn.exec("drop index " + indexes.text(i, 0));
        m_restore.push_back(indexes.text(i, 1));
    }
    m_restore.insert(m_restore.end(), foreignKeys.begin(), foreignKeys.end());
    // Emptied in this transaction, the tables take COPY without write-ahead log where the
    // server keeps the minimal one.
    std::string names;
    for (const std::string& table : tables)
        names += (names.empty() ? "" : ", ") + table;
    m_conn.exec("truncate " + names);
}

void BulkLoad::restore()
{
    for (const std::string& statement : m_restore)
        m_conn.exec(statement);
    m_restore.clear();
}

} // namespace norva::demo
