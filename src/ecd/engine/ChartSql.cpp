/*
 * Builds SQL text for larger queries to splice in; nothing here runs a query. The account
 * conditions rely on the aliases cc and pai, so the enclosing query must define them, with pai
 * left-joined so that a missing parent shows as null. queryK200 combines these fragments and needs
 * pg_temp.ecd_conta_com_dados filled beforehand.
 */
#include "ChartSql.h"

#include "domain/ScratchList.h"

namespace norva::ecd::sql {

std::string writtenAccount()
{
    return std::string("(cc.ativa = 1 and ") + kOrphanRule + ")";
}

std::string synthetic(std::string_view alias)
{
    const std::string a(alias);
    return "exists (select 1 from norva_fis.conta_contabil x"
           " where x.sequencial_pai = " +
           a + ".codigo_conta_contabil)";
}

std::string inBranches(std::string_view alias, std::string_view branches)
{
    const std::string a(alias), b(branches);
    // The outer parentheses keep the "or" together when callers add "and". With {0,3}, rows of
    // branch 3 and rows without a branch pass; with {3}, the latter drop out.
    return "(" + a + ".id_filial = any (" + b + "::int[]) or " + a +
           ".id_filial is null and 0 = any (" + b + "::int[]))";
}

std::string hasDataOrMappedData(const std::string& closing)
{
    // The "or" stands bare at the top level, so the caller must put parentheses around this text,
    // as queryK200 does.
    return R"(btrim(cc.classificacao) in (select d.classificacao from pg_temp.ecd_conta_com_dados d
                                     where d.origem = 1)
        or cc.codigo_conta_contabil in (
               select m.codigo_conta_contabil
                 from norva_fis.ecd_conta_consolidada m
                 join norva_fis.conta_contabil k on k.codigo_conta_contabil = m.conta_consolidada
                where m.id_apuracao_contabil = )" +
           closing + R"(
                  and btrim(k.classificacao) in (select d.classificacao
                                                   from pg_temp.ecd_conta_com_dados d
                                                  where d.origem = 2)))";
}

std::string queryK200()
{
    // Collation "C" compares bytes and a dot sorts before digits, so sub-accounts follow their
    // parent: 1.1, 1.1.5, 1.10.
    return std::string(R"(
select lpad(cc.grupo_contas::text, 2, '0') as cod_nat,
       case when )") +
           synthetic("cc") + R"( then 'S' else 'A' end as ind_cta,
       norva_fis.pkg_conta_contabil_nivel(cc.classificacao) as nivel,
       btrim(cc.classificacao) as cod_cta,
       btrim(pai.classificacao) as cod_cta_sup,
       btrim(cc.descricao) as cta,
       cc.codigo_conta_contabil
  from norva_fis.conta_contabil cc
  left join norva_fis.conta_contabil pai on pai.codigo_conta_contabil = cc.sequencial_pai
 where cc.codigo_empresa = $1::int
   and cc.ativa = 1
   and cc.grupo_contas in (1, 2, 3, 4)
   and ()" +
           hasDataOrMappedData("$2::bigint") + R"(
        or btrim(cc.classificacao) in (select ci.caracter from norva.clausula_in ci
                                        where ci.chave = )" +
           domain::keyText(domain::ScratchKey::NamedChartAccounts) + R"())
   and )" + kOrphanRule +
           R"(
 order by btrim(cc.classificacao) collate "C")";
}

} // namespace norva::ecd::sql
