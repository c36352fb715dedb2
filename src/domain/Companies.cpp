/*
 * Answers who owns a branch and which branches belong to a company, with one statement per call
 * and nothing kept between calls. The owner lookups read the same branch table but differ in the
 * rows they accept and in what they return when none fits. The two branch lists work on codes and
 * ids: one gives the codes a company's books start with, the other turns typed codes into row ids.
 */
#include "Companies.h"

#include "platform/db/Connection.h"

#include <string>

namespace norva::domain {

Companies::Companies(db::Connection& connection) : m_connection(connection) {}

int Companies::owningCompany(long long company) const
{
    // A branch's owner comes before the company itself.
    const auto owner = m_connection.exec("select codigo_empresa from ("
                                         " select 1 as ordem, f.codigo_empresa"
                                         "   from norva_fis.filial f"
                                         "  where f.codigo_empresa_filial = $1::bigint"
                                         " union all"
                                         " select 2, e.codigo_empresa"
                                         "   from norva_fis.empresa e"
                                         "  where e.codigo_empresa = $1::bigint"
                                         ") x order by ordem limit 1",
                                         {std::to_string(company)});
    // No row means the code is neither a branch nor a company; 0 tells the caller so.
    return owner.rows() ? static_cast<int>(owner.integer(0, 0)) : 0;
}

int Companies::headCompany(int company) const
{
    // The inequality skips a company's own head-office row. With branch rows 3 (owner 10, branch
    // 10) and 7 (owner 2, branch 10), the answer for company 10 is 2. Sorting by branch id keeps
    // the choice stable when several owners name it.
    const auto head = m_connection.exec("select f.codigo_empresa from norva_fis.filial f"
                                        " where f.codigo_empresa_filial = $1::int"
                                        "   and f.codigo_empresa <> f.codigo_empresa_filial"
                                        " order by f.id_filial limit 1",
                                        {std::to_string(company)});
    return head.rows() ? static_cast<int>(head.integer(0, 0)) : company;
}

int Companies::plainBranchOwner(int company) const
{
    const auto owner = m_connection.exec("select codigo_empresa from norva_fis.filial"
                                         " where codigo_empresa_filial = $1::int and coligada = 0"
                                         " union all select $1::int limit 1",
                                         {std::to_string(company)});
    // The second arm of the union supplies the company itself, so there is at least one row to
    // read.
    return static_cast<int>(owner.integer(0, 0));
}

std::optional<int> Companies::sessionCompany() const
{
    const auto current = m_connection.exec("select norva.pkg_norva_get_empresa()");
    // The null test comes before the conversion, so a session without a company is told apart from
    // a company number.
    if (current.rows() == 0 || current.isNull(0, 0))
        return std::nullopt;
    return static_cast<int>(current.integer(0, 0));
}

bool Companies::isAffiliate(int company) const
{
    return m_connection
               .exec("select 1 from norva_fis.filial"
                     " where codigo_empresa_filial = $1::int and coligada = 1 limit 1",
                     {std::to_string(company)})
               .rows() > 0;
}

std::vector<int> Companies::bookBranchCodes(int company) const
{
    // The first arm gives an affiliate its own code under its owner, the second the company's
    // active non-affiliate branches, the third the head office. The outer filter then drops code 0
    // if any row, active or not, marks the company as an affiliate. So a plain company with
    // branches 1 and 2 gets 0, 1, 2, while an active affiliate coded 5 with a branch 1 gets 1, 5.
    // The unions also remove duplicates.
    const auto codes = m_connection.exec(
        "select b.codigo_filial from ("
        "  select f.codigo_filial from norva_fis.filial f"
        "   where f.codigo_empresa_filial = $1::int and f.ativo = 1 and f.coligada = 1"
        "  union"
        "  select f.codigo_filial from norva_fis.filial f"
        "   where f.codigo_empresa = $1::int and f.ativo = 1 and f.coligada = 0"
        "  union"
        "  select 0) b"
        " where b.codigo_filial > 0"
        "    or not exists (select 1 from norva_fis.filial a"
        "                    where a.codigo_empresa_filial = $1::int and a.coligada = 1)"
        " order by 1",
        {std::to_string(company)});
    std::vector<int> result;
    result.reserve(static_cast<std::size_t>(codes.rows()));
    for (int r = 0; r < codes.rows(); ++r)
        result.push_back(static_cast<int>(codes.integer(r, 0)));
    return result;
}

std::vector<std::optional<long long>>
Companies::activeBranchIds(int company, const std::vector<std::string>& codes) const
{
    // The codes travel as one text array, each element quoted: a typed code may hold anything.
    std::string array = "{";
    // Quotes and backslashes get a backslash in front, and the quotes around each element keep
    // commas and braces literal: the codes 1 and a"b become {"1","a\"b"}.
    for (const std::string& code : codes) {
        array += array.size() > 1 ? ",\"" : "\"";
        for (const char c : code) {
            if (c == '"' || c == '\\')
                array += '\\';
            array += c;
        }
        array += '"';
    }
    array += '}';
    // Ordinality keeps the typed order, and the left join keeps a null row for a code without a
    // match. "007" is compared as "7"; "000" trims to nothing, so the second arm answers it with
    // 0. Results line up with the codes by position as long as no code matches two active branches
    // of the company.
    const auto branches = m_connection.exec(
        "select b.id_filial from unnest($2::text[]) with ordinality as c (code, n)"
        "  left join lateral (select f.id_filial from norva_fis.filial f"
        "                      where f.codigo_empresa = $1::int and f.ativo = 1"
        "                        and f.codigo_filial::text = ltrim(c.code, '0')"
        "                     union all select 0 where c.code ~ '^0+$') b on true"
        " order by c.n",
        {std::to_string(company), array});
    std::vector<std::optional<long long>> ids;
    ids.reserve(static_cast<std::size_t>(branches.rows()));
    for (int r = 0; r < branches.rows(); ++r)
        ids.push_back(branches.isNull(r, 0) ? std::nullopt
                                            : std::optional<long long>(branches.integer(r, 0)));
    return ids;
}

} // namespace norva::domain
