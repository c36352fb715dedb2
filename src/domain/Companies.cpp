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
    return owner.rows() ? static_cast<int>(owner.integer(0, 0)) : 0;
}

} // namespace norva::domain
