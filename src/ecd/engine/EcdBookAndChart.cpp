#include "AccountsWithData.h"
#include "ChartSql.h"
#include "EcdBlocks.h"
#include "EcdText.h"
#include "Movements.h"
#include "domain/ScratchList.h"
#include "ecd/EcdErrors.h"
#include "platform/db/Cursor.h"
#include "sped/Windows1252.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <openssl/evp.h>
#include <stdexcept>
#include <vector>

namespace norva::ecd {

namespace {

const std::array<const char*, 12> kNatures = {
    "DIARIO GERAL",
    "RAZAO",
    "DIARIO AUXILIAR DE BANCOS",
    "DIARIO AUXILIAR DE CLIENTES",
    "DIARIO AUXILIAR DE FORNECEDORES",
    "REGISTRO DE ENTRADAS",
    "REGISTRO DE SAIDAS",
    "REGISTRO DE APURACAO DE ICMS",
    "REGISTRO DE DUPLICATAS",
    "REGISTRO DE INVENTARIO",
    "DIARIO COM ESCRITURACAO RESUMIDA",
    "LIVRO BALANCETE DIARIO",
};

// SHA-1 of the accountant's name as the book's files carry it: the bytes of the file's code
// page, 40 hexadecimal digits.
std::string sha1Hex(const std::string& utf8)
{
    sped::Replacements replaced;
    const std::string bytes = sped::toWindows1252(utf8, replaced);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha1(), nullptr) != 1)
        throw std::runtime_error("cannot compute the SHA-1 of the accountant's name");
    static const char* const hex = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 0x0f];
    }
    return text;
}

// The analytic accounts of an auxiliary book: the company's and its selected branch
// companies', limited to one analytic origin for the banks', customers' and suppliers' books.
const std::string kQueryI015 = R"(
select distinct rpad(cc.classificacao, 28, ' ') as cod_cta_res,
       cc.classificacao collate "C" as classificacao
  from norva_fis.conta_contabil cc
 where $3 in ('A', 'R', 'Z')
   and cc.ativa = 1
   and not )" + sql::synthetic("cc") +
                               R"(
   and (cc.codigo_empresa = $1::int
        or cc.codigo_empresa in (select f.codigo_empresa_filial from norva_fis.filial f
                                  where f.codigo_empresa = $1::int and f.ativo = 1
                                    and f.coligada = 0 and f.id_filial = any ($2::int[])))
   and ($4::int not in (3, 4, 5)
        or cc.origem_analitica = case $4::int when 3 then 'B' when 4 then 'C' else 'F' end)
 order by classificacao)";

void writeAuxiliaryBooks(EcdRun& run)
{
    const auto& natures = run.parameters.natures;
    const auto ticked = [&](int from, int to) {
        for (int n = from; n <= to; ++n)
            if (natures[static_cast<std::size_t>(n - 1)])
                return true;
        return false;
    };
    const char form = run.bookForm;
    if (((form == 'R' || form == 'B') && !ticked(1, 10)) ||
        ((form == 'A' || form == 'Z') && !ticked(11, 12)))
        throw EcdError(EcdReason::NatureMissing);

    // The digest in upper case, as the book carries it; only the summary books carry one.
    std::string hash;
    if (form == 'R' || form == 'B')
        for (const char c : sha1Hex(run.accountantName))
            hash += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::vector<db::Param> params = {std::to_string(run.company), run.branches,
                                     std::string(1, form), std::string()};
    int order = 0;
    for (int n = 1; n <= 12; ++n) {
        if (!natures[static_cast<std::size_t>(n - 1)])
            continue;
        run.out.record("I012", {std::to_string(++order), kNatures[static_cast<std::size_t>(n - 1)],
                                "0", hash});
        params.back() = std::to_string(n);
        db::Cursor accounts(run.conn, kQueryI015, params);
        while (accounts.next()) {
            run.out.record("I015", {accounts.view(0)});
            run.tick("I");
        }
    }
}

// Opening term. The order number is the one typed; a text that is no whole number stops here.
const char* const kQueryI030 = R"(
select e.razao_social,
       substr(e.numero_registro, 1, 11),
       lpad(coalesce(norva.so_numero(e.cgc), ''), 14, '0'),
       to_char(e.data_registro, 'DDMMYYYY'),
       e.cidade,
       (select to_char(max(en.data_base), 'DDMMYYYY')
          from norva_fis.encerramento_exercicio en
          join norva_fis.configuracao_exercicio c
            on c.id_configuracao_exercicio = en.id_configuracao_exercicio
         where c.codigo_empresa = e.codigo_empresa
           and c.data_inicio between $2::date and $3::date)
  from norva_fis.empresa e
 where e.codigo_empresa = $1::int)";

void writeOpeningTerm(EcdRun& run)
{
    const std::string order = orderNumberText(run.parameters.order);
    const auto company = run.conn.exec(kQueryI030, run.commonParams(CommonParam::FinalDate));
    for (int r = 0; r < company.rows(); ++r) {
        const std::string name = bookName(run.bookForm);
        std::vector<std::string> fields = {"TERMO DE ABERTURA",
                                           order,
                                           name,
                                           "QTD_LIN_I030",
                                           company.text(r, 0),
                                           company.text(r, 1),
                                           company.text(r, 2),
                                           company.text(r, 3),
                                           "",
                                           company.text(r, 4),
                                           company.text(r, 5)};
        // Layout 1 has no date of the fiscal year's end.
        fields.resize(run.layout.tables->find("I030")->fields.size());
        const std::vector<std::string_view> views(fields.begin(), fields.end());
        run.out.record("I030", views);
        run.lineI030 = run.out.physicalLines();
    }
}

// The statements' closings: those of the period, and the latest closing of the same period one
// year earlier, which comes first and only feeds the initial values of the result statement.
// Each with the end of the fiscal year before its own (of the latest fiscal year the closings
// of its date belong to): that year's latest closing, or its last day when it was never closed;
// null for the company's first fiscal year.
const std::string kQueryJ005 = R"(
select j.inicio, j.fim, j.data_base, j.anterior,
       (select to_char(max(fim_anterior.dia), 'YYYY-MM-DD')
          from norva_fis.encerramento_exercicio e
          join norva_fis.configuracao_exercicio c
            on c.id_configuracao_exercicio = e.id_configuracao_exercicio
         cross join lateral (
            select coalesce((select max(ea.data_base)
                               from norva_fis.encerramento_exercicio ea
                              where ea.id_configuracao_exercicio = ca.id_configuracao_exercicio
                                and ea.data_cancelamento is null),
                            ca.data_final) as dia
              from norva_fis.configuracao_exercicio ca
             where ca.codigo_empresa = c.codigo_empresa
               and ca.data_inicio < c.data_inicio
             order by ca.data_inicio desc
             limit 1) fim_anterior
         where c.codigo_empresa = $1::int
           and e.data_cancelamento is null
           and e.data_base = j.data_base::date)
  from (
select to_char(c.data_inicio, 'YYYY-MM-DD') as inicio, to_char(c.data_final, 'YYYY-MM-DD') as fim,
       to_char(e.data_base, 'YYYY-MM-DD') as data_base, 0 as anterior)" +
                               std::string(sql::kPeriodClosings) + R"(
union
select to_char(c.data_inicio, 'YYYY-MM-DD'), to_char(c.data_final, 'YYYY-MM-DD'),
       to_char(e.data_base, 'YYYY-MM-DD'), 1
  from norva_fis.encerramento_exercicio e
  join norva_fis.configuracao_exercicio c
    on c.id_configuracao_exercicio = e.id_configuracao_exercicio
 where c.codigo_empresa = $1::int
   and e.data_cancelamento is null
   and e.data_base = (select max(e2.data_base)
                        from norva_fis.encerramento_exercicio e2
                        join norva_fis.configuracao_exercicio c2
                          on c2.id_configuracao_exercicio = e2.id_configuracao_exercicio
                       where c2.codigo_empresa = $1::int
                         and e2.data_cancelamento is null
                         and e2.data_base between ($2::date - interval '12 months')::date
                                              and ($3::date - interval '12 months')::date)
  ) j
 order by 3, 1, 2)";

// The chart's accounts: those with data of the period and, as the layout has them, those
// mapped to consolidated accounts with data, those named under keys 5 and 6 and those of the
// closing's extemporaneous entries. $1 company, $2 and $3 the period, $4 the closing.
std::string chartQuery(EcdLayout::Chart chart)
{
    using Chart = EcdLayout::Chart;
    std::string accounts;
    if (chart == Chart::WithData) {
        accounts = R"(btrim(cc.classificacao) in (select d.classificacao
                                          from pg_temp.ecd_conta_com_dados d
                                         where d.origem = 1)
        and $4::bigint is not null)";
    } else {
        accounts = sql::hasDataOrMappedData("$4::bigint") + R"(
        or btrim(cc.classificacao) in (select ci.caracter from norva.clausula_in ci
                                        where ci.chave in ()" +
                   domain::keyText(domain::ScratchKey::NamedChartAccounts) + ", " +
                   domain::keyText(domain::ScratchKey::ChartParents) + "))";
    }
    if (chart == Chart::WithExtemporaneousEntries)
        accounts += R"(
        or cc.codigo_conta_contabil in (
               select i.codigo_conta_contabil
                 from norva_fis.item_lancamento_contabil i
                 join norva_fis.lancamento_extemporaneo x
                   on x.id_lancamento_contabil = i.id_lancamento_contabil
                where x.id_apuracao_contabil = $4::bigint))";
    return std::string(R"(
select to_char(case when coalesce(cc.data_criacao, $2::date) > $3::date then $2::date
                    else coalesce(cc.data_criacao, $2::date) end, 'DDMMYYYY') as dt_alt,
       lpad(cc.grupo_contas::text, 2, '0') as cod_nat,
       case when )") +
           sql::synthetic("cc") + R"( then 'S' else 'A' end as ind_cta,
       norva_fis.pkg_conta_contabil_nivel(cc.classificacao) as nivel,
       btrim(cc.classificacao) as cod_cta,
       btrim(pai.classificacao) as cod_cta_sup,
       btrim(cc.descricao) as cta,
       cc.codigo_conta_contabil,
       cc.grupo_contas,
       cc.balanco_patrimonial,
       cc.classificacao as classificacao_gravada,
       cc.id_plano_contas_referencial
  from norva_fis.conta_contabil cc
  left join norva_fis.conta_contabil pai on pai.codigo_conta_contabil = cc.sequencial_pai
 where cc.codigo_empresa = $1::int
   and )" + sql::writtenAccount() +
           R"(
   and ()" +
           accounts + ")";
}

// Whether an analytic account gets its grouping line (I052), for the closings' fiscal years.
// The result accounts always do, or in the older layouts those posted to by a closing entry
// on a closing date ($8); the others when they have an opening or closing balance, or in the
// older layouts when flagged as balance sheet and with a closing balance.
std::string groupingRule(EcdLayout::Grouping grouping)
{
    if (grouping == EcdLayout::Grouping::ResultOrBalance)
        return R"(k.grupo_contas = 4
                      or k.codigo_conta_contabil in (select conta from com_saldo))";
    return R"((k.grupo_contas = 4
                       and k.codigo_conta_contabil in (
                              select i.codigo_conta_contabil
                                from norva_fis.lancamento_contabil l
                                join norva_fis.item_lancamento_contabil i
                                  on i.id_lancamento_contabil = l.id_lancamento_contabil
                               where l.codigo_empresa = $1::int
                                 and l.origem = 9
                                 and l.data = any ($8::date[])))
                      or (k.grupo_contas <> 4 and k.balanco_patrimonial = 1
                          and k.codigo_conta_contabil in (select conta from com_saldo_final)))";
}

// The chart as written: with the referential account valid in the period (I051, with the
// plan's responsible entity for the layouts that write it) and whether the account gets its
// grouping line (I052); only when the period has a closing. $5 the bands of the company's
// movements, $6 the closings' fiscal-year starts, $7 the days after their ends, $8 the
// closing dates.
std::string chartWritten(const EcdLayout& layout)
{
    const bool stored = layout.chart == EcdLayout::Chart::WithData;
    return R"(
with conta as ()" +
           chartQuery(layout.chart) + R"(),
exercicio as (
    select )" +
           bandOf("$5::date[]", "e.inicio") +
           R"( as primeira,
           )" +
           bandOf("$5::date[]", "e.depois") +
           R"( as depois
      from unnest($6::date[], $7::date[]) as e (inicio, depois)
),
saldo as (
    select m.conta, e.primeira, e.depois,
           coalesce(sum(m.filial + m.matriz) filter (where m.faixa < e.primeira), 0) as inicial,
           coalesce(sum(m.filial + m.matriz) filter (where m.faixa < e.depois), 0) as final
      from pg_temp.ecd_movimento m
      join norva_fis.conta_contabil f on f.codigo_conta_contabil = m.conta and f.ativa = 1
     cross join exercicio e
     group by m.conta, e.primeira, e.depois
),
com_saldo as (
    select conta from saldo where inicial <> 0 or final <> 0
),
com_saldo_final as (
    select conta from saldo where final <> 0
)
select k.dt_alt, k.cod_nat, k.ind_cta, k.nivel, k.cod_cta, k.cod_cta_sup, k.cta,
       r.codigo as cod_cta_ref,
       case when k.ind_cta = 'A' and cardinality($6::date[]) > 0
                 and ()" +
           groupingRule(layout.grouping) + R"()
            then 1 else 0 end as i052,
       )" +
           std::string(layout.wholeEntity ? "r.cod_instituicao_responsavel"
                                          : "left(r.cod_instituicao_responsavel, 1)") +
           R"( as cod_ent_ref
  from conta k
 cross join lateral (
        select )" +
           (layout.accountsOwnReferential
                ? std::string("k.id_plano_contas_referencial")
                : std::string("norva_fis.pkg_conta_contabil_plano_contabil_referencial("
                              "k.codigo_conta_contabil, $2::date)")) +
           R"( as id) referencial
  left join norva_fis.plano_contas_referencial r
    on r.id_plano_contas_referencial = referencial.id
   and r.tipo = 'A'
   and r.data_inicio_validade <= $2::date
   and coalesce(r.data_fim_validade, $3::date) between $2::date and $3::date
 where $8::date[] is not null
 order by )" +
           (stored ? "k.classificacao_gravada" : "k.cod_cta") + R"( collate "C")";
}

// The result-statement lines: the company's active result accounts.
const std::string kResultLines = std::string(R"(
select btrim(cc.classificacao)
  from norva_fis.conta_contabil cc
  left join norva_fis.conta_contabil pai on pai.codigo_conta_contabil = cc.sequencial_pai
 where cc.codigo_empresa = $1::int
   and cc.ativa = 1
   and cc.grupo_contas = 4
   and )") + sql::kOrphanRule;

void loadStatementClosings(EcdRun& run)
{
    const auto closings = run.conn.exec(kQueryJ005, run.commonParams(CommonParam::FinalDate));
    for (int r = 0; r < closings.rows(); ++r) {
        const bool previousYear = closings.text(r, 3) == "1";
        if (previousYear && !run.layout.previousYearStatement)
            continue;
        run.statementClosings.push_back({closings.text(r, 0), closings.text(r, 1),
                                         closings.text(r, 2), closings.text(r, 4), previousYear});
    }
}

// Lists the parent account (cod_cta_sup) of every row of a chart query under `key`.
std::string insertParents(domain::ScratchKey key, const std::string& query)
{
    return "insert into norva.clausula_in (chave, caracter) select " + domain::keyText(key) +
           ", q.cod_cta_sup from (" + query + ") q";
}

// Parent accounts the chart must show.
void prepareScratchLists(EcdRun& run)
{
    using domain::ScratchKey;
    domain::ScratchList scratch(run.conn);
    const std::string company = std::to_string(run.company);
    const std::string closing = std::to_string(run.closingId);

    // The oldest layouts name no account for the chart: it shows the accounts with data only.
    if (run.layout.chart == EcdLayout::Chart::WithData)
        return;
    scratch.clear(ScratchKey::NamedChartAccounts);
    const std::string parentsOfK200 =
        insertParents(ScratchKey::NamedChartAccounts, sql::queryK200());
    for (int pass = 0; pass < 2; ++pass)
        run.conn.exec(parentsOfK200, {company, closing});

    if (!run.statementClosings.empty()) {
        if (run.layout.namedResultLines)
            run.conn.exec("insert into norva.clausula_in (chave, caracter) select " +
                              domain::keyText(ScratchKey::NamedChartAccounts) + ", q.* from (" +
                              kResultLines + ") q",
                          {company});
        run.tick("I", true);
    }

    scratch.clear(ScratchKey::ChartParents);
    run.conn.exec(insertParents(ScratchKey::ChartParents, chartQuery(run.layout.chart)),
                  {company, run.initialIso, run.finalIso, closing});
    run.tick("I", true);
}

void writeChart(EcdRun& run)
{
    const std::string company = std::to_string(run.company);
    const std::string closing = std::to_string(run.closingId);
    // Opened before its own parents go into the list, so it writes what it read first.
    const auto years = run.fiscalYears();
    db::Cursor chart(run.conn, chartWritten(run.layout),
                     {company, run.initialIso, run.finalIso, closing, run.bands, years.starts,
                      years.daysAfter, years.closingDates});
    if (run.layout.chart != EcdLayout::Chart::WithData)
        run.conn.exec(insertParents(domain::ScratchKey::ChartParents, chartQuery(run.layout.chart)),
                      {company, run.initialIso, run.finalIso, closing});
    auto account = run.rows("I050");
    const bool groupings = run.writes("I052");
    while (chart.next()) {
        account.write(chart);
        if (!chart.isNull(7) && run.layout.referentialEntity)
            run.out.record("I051", {chart.view(9), "", chart.view(7)});
        else if (!chart.isNull(7))
            run.out.record("I051", {"", chart.view(7)});
        if (groupings && chart.view(8) == "1")
            run.out.record("I052", {"", chart.view(4)});
        run.tick("I");
    }
}

// Histories of the period's entries and of the closing's extemporaneous ones, counting only
// entries with an item in an active account and a selected branch. $6 whether the layout lists
// the extemporaneous ones. A bar in a history code would
// split the record: it is written as the journal writes it.
const std::string kQueryI075 = R"(
with lancamento as (
    select l.id_lancamento_contabil, l.id_historico
      from norva_fis.lancamento_contabil l
     where l.codigo_empresa = $1::int
       and l.data between $2::date and $3::date
    union all
    select l.id_lancamento_contabil, l.id_historico
      from norva_fis.lancamento_contabil l
      join norva_fis.lancamento_extemporaneo x
        on x.id_lancamento_contabil = l.id_lancamento_contabil
     where x.id_apuracao_contabil = $5::bigint
       and l.codigo_empresa = $1::int
       and $6::boolean
),
-- A history is used when one of its entries has an item the journal writes: its entries are
-- tried one by one until one has, mostly the first, instead of reading every entry's items.
por_historico as (
    select l.id_historico, array_agg(l.id_lancamento_contabil) as lancamentos
      from lancamento l
     group by l.id_historico
),
usado as (
    select p.id_historico
      from por_historico p
     where exists (
            select 1
              from unnest(p.lancamentos) as e (id)
              join norva_fis.item_lancamento_contabil i on i.id_lancamento_contabil = e.id
              join norva_fis.conta_contabil c
                on c.codigo_conta_contabil = i.codigo_conta_contabil
             where c.ativa = 1
               and )" + sql::inBranches("i", placeholder(CommonParam::Branches)) +
                               R"()
)
select h.codigo_historico, h.descricao
  from norva_fis.historico h
  join usado u on u.id_historico = h.id_historico
 group by h.codigo_historico, h.descricao
 order by h.codigo_historico collate "C", h.descricao collate "C")";

const char* const kQueryI100 = R"(
select distinct to_char($1::date, 'DDMMYYYY'), o.codigo_objeto_custo, o.descricao
  from norva_ger.objeto_custo o
 order by 2)";

// The older layouts write every cost centre row as it is, repeats included; layout 1 dates
// each by its creation, or the period's start when it has none.
const char* const kQueryI100ByCreation = R"(
select to_char(coalesce(o.data_criacao::date, $1::date), 'DDMMYYYY'), o.codigo_objeto_custo,
       o.descricao
  from norva_ger.objeto_custo o
 order by 2)";

const char* const kQueryI100AsStored = R"(
select to_char($1::date, 'DDMMYYYY'), o.codigo_objeto_custo, o.descricao
  from norva_ger.objeto_custo o
 order by 2)";

} // namespace

void readBookForm(EcdRun& run)
{
    const auto form = run.conn.exec(
        "select forma_escrituracao_sped from norva_fis.empresa where codigo_empresa = $1::int",
        {std::to_string(run.company)});
    for (int r = 0; r < form.rows(); ++r) {
        run.bookFormText = form.text(r, 0);
        run.bookForm = form.text(r, 0).empty() ? ' ' : form.text(r, 0)[0];
    }
}

void writeBookAndChart(EcdRun& run)
{
    run.tick("I", true);
    run.out.record("I001", {"0"});
    if (run.bookFormText)
        run.out.record("I010", {*run.bookFormText, run.layout.version});
    if (run.writes("I012"))
        writeAuxiliaryBooks(run);
    writeOpeningTerm(run);

    loadStatementClosings(run);
    prepareMovements(run);
    prepareAccountsWithData(run);
    prepareScratchLists(run);
    writeChart(run);

    if (run.writes("I075")) {
        auto params = run.commonParams();
        params.emplace_back(run.layout.extemporaneousHistories ? "true" : "false");
        db::Cursor histories(run.conn, kQueryI075, params);
        auto history = run.rows("I075");
        while (histories.next())
            history.write(histories);
    }
    run.rows("I100").writeAll(run.conn.exec(run.layout.costCentreCreation    ? kQueryI100ByCreation
                                            : run.layout.distinctCostCentres ? kQueryI100
                                                                             : kQueryI100AsStored,
                                            {run.initialIso}));
    run.tick("I", true);
}

} // namespace norva::ecd
