/*
 * Finds one head company or one active account by its number, and builds the SQL that searches the
 * same two sets. The lookups run at once with bound parameters and give nullopt when no row
 * matches; the search builders touch no connection and write their numbers into the text. The
 * conditions of a lookup and its search must change together, or the search would offer rows the
 * lookup refuses.
 */
#include "ConsolidationLookups.h"

#include "platform/db/Connection.h"

namespace norva::closing {

ConsolidationLookups::ConsolidationLookups(db::Connection& connection) : m_connection(connection) {}

std::optional<HeadCompany> ConsolidationLookups::headCompany(long long code) const
{
    // A filial row with owner 1, branch 5 and coligada 0 rules company 5 out. A row naming company
    // 1 as its own branch, or one with another coligada value, rules nothing out.
    const db::Result found = m_connection.exec(
        "select e.codigo_empresa, e.razao_social, norva.formata_cnpj(e.cgc) as cnpj"
        "  from norva_fis.empresa e"
        " where e.codigo_empresa = $1::bigint"
        "   and not exists (select 1 from norva_fis.filial f"
        "                    where f.codigo_empresa_filial = e.codigo_empresa"
        "                      and f.codigo_empresa <> f.codigo_empresa_filial"
        "                      and f.coligada = 0)",
        {std::to_string(code)});
    if (found.rows() == 0)
        return std::nullopt;
    return HeadCompany{static_cast<int>(found.integer(0, 0)), found.text(0, 1), found.text(0, 2)};
}

std::optional<ActiveAccount> ConsolidationLookups::activeAccount(long long company,
                                                                 long long reducedCode) const
{
    const db::Result found = m_connection.exec(
        "select c.codigo_conta_contabil, c.descricao,"
        "       norva_fis.pkg_conta_contabil_possui_filhos(c.codigo_conta_contabil)"
        "  from norva_fis.conta_contabil c"
        " where c.ativa = 1 and c.codigo_empresa = $1::bigint and c.conta = $2::bigint",
        {std::to_string(company), std::to_string(reducedCode)});
    if (found.rows() == 0)
        return std::nullopt;
    // Columns are read by position, so the order of the select list matters. A function result
    // other than 1 counts as no children.
    return ActiveAccount{found.integer(0, 0), found.text(0, 1), found.integer(0, 2) == 1};
}

QString ConsolidationLookups::headCompaniesSearch(long long except)
{
    QString sql = QStringLiteral(
        "SELECT CODIGO_EMPRESA  \"Codigo Empresa\", CODIGO_EMPRESA || '-' || RAZAO_SOCIAL "
        "\"Empresa\", RAZAO_SOCIAL    \"Razão Social\" FROM NORVA_FIS.EMPRESA"
        " WHERE CODIGO_EMPRESA NOT IN (SELECT F.CODIGO_EMPRESA_FILIAL FROM NORVA_FIS.FILIAL F"
        " WHERE F.CODIGO_EMPRESA <> F.CODIGO_EMPRESA_FILIAL AND F.COLIGADA = 0)");
    // A number of the module's own, never text a user typed.
    if (except > 0)
        sql += QStringLiteral(" AND CODIGO_EMPRESA <> %1").arg(except);
    // The extra condition can simply be appended because the text ends inside its WHERE: 7 adds "
    // AND CODIGO_EMPRESA <> 7", while 0 adds nothing.
    return sql;
}

QString ConsolidationLookups::activeAccountsSearch(long long company)
{
    // Accounts with children are listed too, as activeAccount also finds them and reports them as
    // synthetic.
    return QStringLiteral("SELECT CONTA \"Conta\", DESCRICAO \"Descrição\", CLASSIFICACAO "
                          "\"Classificação\" FROM NORVA_FIS.CONTA_CONTABIL"
                          " WHERE ATIVA = 1 AND CODIGO_EMPRESA = %1")
        .arg(company);
}

} // namespace norva::closing
