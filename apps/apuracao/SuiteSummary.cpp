/*
 * Prints an overview of the database in three parts: the companies, the totals of the journal and
 * the closings. Each part runs one query and writes its rows straight to the stream. Columns are
 * read by position, so a change to a select list must be carried into the text and isNull calls
 * below it.
 */
#include "SuiteSummary.h"

#include <iomanip>

namespace norva {

void printSuiteSummary(db::Connection& conn, std::ostream& out)
{
    // Each figure is a subquery of its own because joining the tables would multiply the counts: 3
    // branches and 100 accounts would count as 300. A company with none of these is still listed.
    db::Result companies = conn.exec(R"(
        select e.codigo_empresa, e.razao_social, e.forma_escrituracao_sped,
               (select string_agg(f.codigo_empresa_filial || case when f.coligada = 1
                                  then ' (coligada)' else '' end, ', ' order by f.id_filial)
                  from norva_fis.filial f where f.codigo_empresa = e.codigo_empresa) as filiais,
               (select count(*) from norva_fis.conta_contabil c
                 where c.codigo_empresa = e.codigo_empresa) as contas,
               (select count(*) from norva_fis.lancamento_contabil l
                 where l.codigo_empresa = e.codigo_empresa) as lancamentos,
               (select min(l.data) || ' a ' || max(l.data) from norva_fis.lancamento_contabil l
                 where l.codigo_empresa = e.codigo_empresa) as periodo
          from norva_fis.empresa e
         order by e.codigo_empresa)");
    out << "Empresas\n";
    for (int i = 0; i < companies.rows(); ++i) {
        // setw holds only for the next value written, so it is repeated for each row.
        out << "  " << std::setw(3) << companies.text(i, 0) << "  " << companies.text(i, 1)
            << " [livro " << companies.text(i, 2) << "]\n";
        // string_agg gives null, not an empty string, for a company without branches.
        if (!companies.isNull(i, 3))
            out << "       filiais: " << companies.text(i, 3) << "\n";
        // A company with no accounts gets neither the chart nor the journal figures. The period is
        // null when there are no entries, as min and max of no rows are null, and is then left
        // out.
        if (companies.text(i, 4) != "0")
            out << "       plano de contas: " << companies.text(i, 4)
                << " contas; diário: " << companies.text(i, 5) << " lançamentos"
                << (companies.isNull(i, 6) ? "" : " de " + companies.text(i, 6)) << "\n";
    }

    // A select of bare counts returns exactly one row even on empty tables, so row 0 is read
    // without a check. Entries with origem 9 are included in the first count too.
    db::Result journal = conn.exec(R"(
        select (select count(*) from norva_fis.lancamento_contabil),
               (select count(*) from norva_fis.item_lancamento_contabil),
               (select count(*) from norva_fis.saldo_conta),
               (select count(*) from norva_fis.lancamento_contabil where origem = 9))");
    out << "Diário: " << journal.text(0, 0) << " lançamentos, " << journal.text(0, 1) << " itens, "
        << journal.text(0, 2) << " saldos diários, " << journal.text(0, 3)
        << " lançamentos de encerramento\n";

    // A closing is shown as "fechada" only when both its closing user and its closing date are
    // set; one of them alone leaves it "aberta".
    db::Result closings = conn.exec(R"(
        select a.id_apuracao_contabil, a.codigo_empresa, to_char(a.data_inicial, 'DD/MM/YYYY'),
               to_char(a.data_final, 'DD/MM/YYYY'),
               case when a.usuario_fechamento is not null and a.data_fechamento is not null
                    then 'fechada' else 'aberta' end,
               norva_fis.pkg_apuracao_contabil_buscaversaoecd(a.data_inicial),
               norva_fis.pkg_apuracao_contabil_buscaversaoecf(a.data_inicial, a.ecf_sit_especial),
               a.escrituracao_consolidada
          from norva_fis.apuracao_contabil a
         order by a.codigo_empresa, a.data_inicial)");
    out << "Apurações contábeis\n";
    for (int i = 0; i < closings.rows(); ++i)
        out << "  " << std::setw(3) << closings.text(i, 0) << "  empresa " << closings.text(i, 1)
            << "  " << closings.text(i, 2) << " a " << closings.text(i, 3) << "  "
            << closings.text(i, 4) << "  ECD " << closings.text(i, 5) << "  ECF "
            << closings.text(i, 6) << (closings.text(i, 7) == "1" ? "  consolidada" : "") << "\n";
    if (closings.rows() == 0)
        out << "  nenhuma\n";
}

} // namespace norva
