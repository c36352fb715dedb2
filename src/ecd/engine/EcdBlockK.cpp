/*
 * Writes block K of the book from SQL queries on one closing: the consolidated companies, the
 * consolidation accounts with the accounts they stand for, and the consolidated balances with
 * their eliminations. The SQL does the sums and the formatting, so the C++ only nests the rows.
 * Accounts and members come from two cursors merged in step, while the eliminated values are
 * loaded into a map before the balances are read. Records go out through run.out in file order,
 * and its count for the block gives the closing K990.
 */
#include "ChartSql.h"
#include "EcdBlocks.h"
#include "Rows.h"
#include "platform/db/Cursor.h"

#include <map>
#include <vector>

namespace norva::ecd {

namespace {

// A percentage or amount with a fixed number of decimals and the decimal comma.
std::string fixed(const std::string& expression, int decimals)
{
    // The expression is pasted into the SQL as it stands, so it must be SQL from this code and of
    // type numeric, which the two-argument round needs. The 0 before the point keeps a digit for
    // values below one: with 2 decimals, 1234.5 gives 1234,50 and 0 gives 0,00. A null stays null.
    return "replace(to_char(round(" + expression + ", " + std::to_string(decimals) +
           "), 'FM9999999999999999990." + std::string(static_cast<std::size_t>(decimals), '0') +
           "'), '.', ',')";
}

// The consolidated companies. A company without a country still gets its line, with an empty
// country code. $1 closing.
const std::string kQueryK100 = R"(
select lpad(p.codigo_bacen::text, 5, '0'),
       a.codigo_empresa,
       substr(norva.so_numero(e.cgc), 1, 8),
       e.razao_social,
       )" + fixed("a.participacao", 4) +
                               R"(,
       'N',
       )" + fixed("a.percentual_consolidacao", 4) +
                               R"(,
       to_char(a.data_inicial, 'DDMMYYYY'),
       to_char(a.data_final, 'DDMMYYYY')
  from norva_fis.ecd_empresa_consolidada a
  left join norva_fis.empresa e on e.codigo_empresa = a.codigo_empresa
  left join norva_fin.pais p on p.id_pais = e.id_pais
 where a.id_apuracao_contabil = $1::bigint
 order by a.codigo_empresa, a.id_ecd_empresa_consolidada)";

// The accounts each consolidation account stands for: its mappings, and itself when analytic.
// $1 company, $2 closing.
std::string queryK210()
{
    // Column 0 is the key that ties each row to its K200 account; it is not written. The union
    // drops repeats, so an analytic account also mapped to itself comes once. An account with
    // neither a mapping nor analytic status gets no row. The order by cod_cta is what lets
    // writeBlockK merge these rows with the K200 ones.
    return R"(
with k200 as ()" +
           sql::queryK200() + R"()
select k.codigo_conta_contabil, r.cod_emp, r.cod_cta
  from k200 k
 cross join lateral (
    select m.codigo_empresa as cod_emp, btrim(c.classificacao) as cod_cta
      from norva_fis.ecd_conta_consolidada m
      join norva_fis.conta_contabil c on c.codigo_conta_contabil = m.conta_consolidada
     where m.id_apuracao_contabil = $2::bigint
       and m.codigo_conta_contabil = k.codigo_conta_contabil
    union
    select a.codigo_empresa, btrim(a.classificacao)
      from norva_fis.conta_contabil a
     where a.codigo_conta_contabil = k.codigo_conta_contabil
       and a.grupo_contas in (1, 2, 3, 4)
       and not exists (select 1 from norva_fis.conta_contabil x
                        where x.sequencial_pai = a.codigo_conta_contabil)
 ) r
 order by k.cod_cta collate "C", r.cod_emp, r.cod_cta collate "C")";
}

// Consolidated balances of the analytic accounts at the end of the period: their own over the
// selected branches plus the mapped accounts' over the consolidated companies' branches, less
// the eliminated values of each side. An account's balance counts once per line, however many
// eliminated values it has. $1 company, $2 final date, $3 branches, $4 consolidated branches,
// $5 closing.
const std::string kQueryK300 = R"(
with conta as (
    select cc.codigo_conta_contabil, btrim(cc.classificacao) as cod_cta
      from norva_fis.conta_contabil cc
     where cc.codigo_empresa = $1::int
       and cc.ativa = 1
       and cc.grupo_contas in (1, 2, 3, 4)
       and not exists (select 1 from norva_fis.conta_contabil x
                        where x.sequencial_pai = cc.codigo_conta_contabil)
),
proprio as (
    select s.codigo_conta_contabil as conta, sum(s.total_debito - s.total_credito) as saldo
      from norva_fis.saldo_conta s
     where s.codigo_conta_contabil in (select codigo_conta_contabil from conta)
       and s.data <= $2::date
       and (s.id_filial = any ($3::int[]) or s.id_filial is null and 0 = any ($3::int[]))
     group by 1
),
mapeado as (
    select m.codigo_conta_contabil as conta, sum(s.total_debito - s.total_credito) as saldo
      from norva_fis.ecd_conta_consolidada m
      join norva_fis.saldo_conta s on s.codigo_conta_contabil = m.conta_consolidada
     where m.id_apuracao_contabil = $5::bigint
       and s.data <= $2::date
       and (s.id_filial = any ($4::int[]) or s.id_filial is null and 0 = any ($4::int[]))
     group by 1
),
eliminado as (
    select v.codigo_conta_contabil as conta, coalesce(v.tipo, 'D') as tipo,
           sum(coalesce(v.valor, 0)) as valor
      from norva_fis.ecd_valor_eliminado v
     where v.id_apuracao_contabil = $5::bigint
     group by 1, 2
),
grupo as (
    select k.codigo_conta_contabil, k.cod_cta,
           coalesce(e.tipo, 'D') as ind_val_el,
           coalesce(p.saldo, 0) + coalesce(m.saldo, 0) as agregado,
           coalesce(e.valor, 0) as val_el,
           case when coalesce(e.tipo, 'D') = 'D' then coalesce(e.valor, 0)
                else -coalesce(e.valor, 0) end as eliminado
      from conta k
      left join proprio p on p.conta = k.codigo_conta_contabil
      left join mapeado m on m.conta = k.codigo_conta_contabil
      left join eliminado e on e.conta = k.codigo_conta_contabil
)
select g.codigo_conta_contabil,
       g.cod_cta,
       )" + fixed("abs(g.agregado)", 2) +
                               R"(,
       case when g.agregado < 0 then 'C' else 'D' end,
       )" + fixed("g.val_el", 2) +
                               R"(,
       g.ind_val_el,
       )" + fixed("abs(g.agregado - g.eliminado)", 2) +
                               R"(,
       case when g.agregado - g.eliminado < 0 then 'C' else 'D' end
  from grupo g
 where round(abs(g.agregado - g.eliminado), 2) <> 0
    or g.codigo_conta_contabil in (select v.contra_partida from norva_fis.ecd_valor_eliminado v
                                    where v.id_apuracao_contabil = $5::bigint)
 order by g.cod_cta collate "C", g.ind_val_el)";

// The eliminated values of the closing, for the K310 and K315 lines. $1 closing.
const std::string kQueryEliminated = R"(
select v.codigo_conta_contabil, a.codigo_empresa, )" +
                                     fixed("v.valor", 2) + R"(, v.tipo,
       v.empresa_participante, btrim(c.classificacao),
       case v.tipo when 'D' then 'C' when 'C' then 'D' end
  from norva_fis.ecd_valor_eliminado v
  join norva_fis.apuracao_contabil a on a.id_apuracao_contabil = v.id_apuracao_contabil
  left join norva_fis.conta_contabil c on c.codigo_conta_contabil = v.contra_partida
 where v.id_apuracao_contabil = $1::bigint
 order by v.codigo_conta_contabil, v.id_ecd_valor_eliminado)";

// One row of kQueryEliminated without its account code, which becomes the map key.
struct Eliminated
{
    // Filled by position from columns 1 to 6 of the query. All are strings, so the compiler would
    // not notice if the two orders came to differ. The reversed side is C for D and D for C.
    std::string company, value, side, participant, counterpart, reversedSide;
};

} // namespace

void writeBlockK(EcdRun& run)
{
    run.tick("K", true);
    const std::string company = std::to_string(run.company);
    const std::string closing = std::to_string(run.closingId);
    // The select has no from clause, so it gives exactly one row and text(0, 0) needs no row
    // check: 0 when the closing has consolidated companies, 1 when it has none.
    const auto consolidated =
        run.conn.exec("select case when exists (select 1 from norva_fis.ecd_empresa_consolidada"
                      " where id_apuracao_contabil = $1::bigint) then 0 else 1 end",
                      {closing});
    run.out.record("K001", {consolidated.text(0, 0)});

    // Does two jobs: it supplies the K030 dates and, by returning no row when the closing is not
    // marked as consolidated, skips K030 to K210.
    const auto period =
        run.conn.exec("select to_char(data_inicial, 'DDMMYYYY'), to_char(data_final, 'DDMMYYYY')"
                      "  from norva_fis.apuracao_contabil"
                      " where id_apuracao_contabil = $1::bigint and escrituracao_consolidada = 1",
                      {closing});
    if (period.rows() > 0) {
        run.out.record("K030", {period.text(0, 0), period.text(0, 1)});
        RowWriter(run.out, "K100", "ttttttttt").writeAll(run.conn.exec(kQueryK100, {closing}));

        // Both cursors take the same company and closing, so the accounts inside queryK210 are the
        // ones read here.
        db::Cursor accounts(run.conn, sql::queryK200(), {company, closing});
        db::Cursor members(run.conn, queryK210(), {company, closing});
        RowWriter account(run.out, "K200", "tttttt");
        RowWriter member(run.out, "K210", "tt");
        // The member cursor stays one row ahead, waiting for its account. Both queries must
        // therefore keep the same account order: a member whose account has already passed would
        // hold back all those after it.
        bool more = members.next();
        while (accounts.next()) {
            account.write(accounts);
            const std::string id(accounts.view(6));
            // With accounts 10, 11, 12 and members of 10, 10 and 12, account 10 takes two rows, 11
            // takes none because the waiting row belongs to 12, and 12 takes the last. Testing
            // more first avoids reading a row past the end.
            for (; more && members.view(0) == id; more = members.next())
                member.write(members, 1);
            run.tick("K");
        }
    }

    // Few rows, typed by the user: kept at hand for the lines of every consolidated account.
    std::map<std::string, std::vector<Eliminated>> eliminated;
    const auto values = run.conn.exec(kQueryEliminated, {closing});
    // The values of an account keep the query's order, that of their ids.
    for (int r = 0; r < values.rows(); ++r)
        eliminated[values.text(r, 0)].push_back({values.text(r, 1), values.text(r, 2),
                                                 values.text(r, 3), values.text(r, 4),
                                                 values.text(r, 5), values.text(r, 6)});

    // Balances are debit less credit, summed over all days up to the final date. An own balance of
    // 100 plus 50 mapped makes 150 D; eliminating 30 on side D leaves 120 D, on side C 180 D. A
    // net of zero gives no line unless the account is the counterpart of an eliminated value.
    // Branch id 0 in a list selects the balances without a branch. Both lists are cast to int[],
    // so swapping them would raise no error.
    db::Cursor balances(run.conn, kQueryK300,
                        {company, run.finalIso, run.branches, run.consolidatedBranches, closing});
    RowWriter balance(run.out, "K300", "ttttttt");
    while (balances.next()) {
        // Column 0 is the account code, used only for the lookup below, so writing starts at
        // column 1.
        balance.write(balances, 1);
        const auto found = eliminated.find(std::string(balances.view(0)));
        if (found != eliminated.end()) {
            for (const auto& part : found->second) {
                run.out.record("K310", {part.company, part.value, part.side});
                // The part matches itself too, so each K310 is followed by at least one K315.
                for (const auto& other : found->second)
                    if (other.participant == part.participant)
                        run.out.record("K315", {other.participant, other.counterpart, other.value,
                                                other.reversedSide});
            }
        }
        run.tick("K");
    }
    // The count is taken before K990 is written, so one is added for K990 itself: after 5 counted
    // it says 6.
    run.out.record("K990", {std::to_string(run.out.blockCount('K') + 1)});
    run.tick("K", true);
}

} // namespace norva::ecd
