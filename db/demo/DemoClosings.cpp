#include "DemoClosings.h"

#include "DemoReference.h"
#include "platform/db/SqlText.h"

#include <string>
#include <vector>

namespace norva::demo {

namespace {

// The fiscal years $1 of the companies $2, each closed on its last day; company 1's closing of
// 31/12/2019 was cancelled and done again. A company of $3 computes its taxes by quarter and
// closes its result at each quarter's end: each quarter is a period of its own, closed on its
// last day, so that its books state each quarter from the day after the closing before (J005)
// and its tax declaration takes each quarter's result before its closing (K355).
const char* kFiscalYears = R"(
with novos as (
    insert into norva_fis.configuracao_exercicio (id_configuracao_exercicio, codigo_empresa,
           data_inicio, data_final, contador_nome, contador_cpf, contador_crc, contador_uf,
           contador_ano_crc, contador_data_valid_crc, diretor_nome, diretor_cpf)
    select (select coalesce(max(id_configuracao_exercicio), 0)
              from norva_fis.configuracao_exercicio)
           + row_number() over (order by e.codigo_empresa, p.inicio), e.codigo_empresa,
           p.inicio, (p.inicio + make_interval(months => p.meses))::date - 1,
           'Maria Aparecida dos Santos', '12345678909', '1SP123456', 'SP', 2008,
           make_date(a.y + 1, 12, 31), 'Carlos Eduardo Lima', '98765432100'
      from norva_fis.empresa e
     cross join unnest($1::int[]) as a (y)
     cross join lateral (
        select make_date(a.y, m, 1) as inicio, x.meses
          from (select case when e.codigo_empresa = any ($3::int[]) then 3 else 12 end) x (meses),
               generate_series(1, 12, x.meses) m) p
     where e.codigo_empresa = any ($2::int[])
    returning id_configuracao_exercicio, codigo_empresa, data_inicio, data_final)
insert into norva_fis.encerramento_exercicio (id_encerramento_exercicio, id_configuracao_exercicio,
       data_base, data_processo, data_cancelamento)
select (select coalesce(max(id_encerramento_exercicio), 0)
          from norva_fis.encerramento_exercicio)
       + row_number() over (order by f.cancelado, c.id_configuracao_exercicio),
       c.id_configuracao_exercicio, c.data_final,
       c.data_final + case when f.cancelado then 10 else 20 end,
       case when f.cancelado then c.data_final + 15 end
  from novos c
  join lateral (values (false), (true)) f (cancelado)
    on not f.cancelado or (c.codigo_empresa = 1 and c.data_final = date '2019-12-31')
)";

const char* kFiscalYearSequences = R"(
select setval('norva_fis.sq_configuracao_exercicio',
              (select max(id_configuracao_exercicio) from norva_fis.configuracao_exercicio));
select setval('norva_fis.sq_encerramento_exercicio',
              (select max(id_encerramento_exercicio) from norva_fis.encerramento_exercicio));
)";

// Every closing is of real profit: the bookkeeping type and the revenue criterion of presumed
// profit stay empty, as the closing detail keeps them.
const char* kClosings = R"(
insert into norva_fis.apuracao_contabil (codigo_empresa, data_inicial, data_final,
       usuario_criacao, data_criacao, usuario_fechamento, data_fechamento,
       ecf_forma_tributacao, ecf_forma_apuracao, ecf_forma_trib_per, ecf_mes_bal_red,
       ecf_tip_esc_pre, ecf_ind_rec_receita, ecf_cod_qualif_pj, ecf_ind_aliq_csll,
       ecf_ind_aval_estoq,
       escrituracao_consolidada, codigo_plano_referencial, ecd_finalidade_escrituracao,
       ecf_contador_nome, ecf_contador_cnpj_cpf, ecf_contador_cod_qualif, id_ecf_cod_qualificacao,
       ecf_contador_crc, ecf_contador_crc_uf, ecf_contador_crc_data, ecf_contador_email,
       ecf_contador_fone, ecf_contador_resp_legal,
       ecf_procurador_nome, ecf_procurador_cnpj_cpf, ecf_procurador_cod_qualif,
       id_ecf_proc_cod_qualificacao, ecf_procurador_email, ecf_procurador_fone,
       ecf_procurador_resp_legal)
select e.codigo_empresa, make_date(y, 1, 1), make_date(y, 12, 31),
       'demo', make_date(y + 1, 1, 10),
       case when y < 2022 then 'demo' end, case when y < 2022 then make_date(y + 1, 5, 20) end,
       1, case when e.codigo_empresa = any ($3::int[]) then 'T' else 'A' end,
       'R', case when e.codigo_empresa = any ($3::int[]) then null else 'B' end,
       null::varchar, null::smallint, '01', case when y < 2015 then 'N' else '1' end, 1,
       case when e.codigo_empresa = 5 and y = 2022 then 1 else 0 end, 1, 0,
       'MARIA APARECIDA DOS SANTOS', '12345678909', 900, 900,
       '1SP123456', 'SP', make_date(y + 1, 12, 31), 'contabilidade@norva.com.br',
       '1133334444', 'N',
       'JOAO CARLOS PEREIRA', '98765432100', 309, 309, 'juridico@norva.com.br',
       '1133335555', 'S'
  from norva_fis.empresa e, unnest($1::int[]) y
 where e.codigo_empresa = any ($2::int[])
 order by y, e.codigo_empresa;
)";

// The holding consolidates the digital-services company: its own row, the consolidated
// company, the chart of each analytic account mapped to the same classification there, and
// the intercompany balances eliminated.
const char* kConsolidation = R"(
call norva_fis.pkg_apuracao_contabil_geraempresaconsolidada($1::bigint, 5, date '2022-01-01',
                                                            date '2022-12-31')
)";

const char* kConsolidatedCompany = R"(
insert into norva_fis.ecd_empresa_consolidada (id_ecd_empresa_consolidada, id_apuracao_contabil,
       codigo_empresa, data_inicial, data_final, participacao, percentual_consolidacao)
values (nextval('norva_fis.sq_ecd_empresa_consolidada'), $1::bigint, 6, date '2022-01-01',
        date '2022-12-31', 80, 100)
)";

const char* kConsolidatedChart = R"(
insert into norva_fis.ecd_conta_consolidada (id_ecd_conta_consolidada, id_apuracao_contabil,
       codigo_conta_contabil, codigo_empresa, conta_consolidada)
select nextval('norva_fis.sq_ecd_conta_consolidada'), $1::bigint, h.codigo_conta_contabil, 6,
       s.codigo_conta_contabil
  from norva_fis.conta_contabil h
  join norva_fis.conta_contabil s on s.codigo_empresa = 6 and s.classificacao = h.classificacao
 where h.codigo_empresa = 5
   and not exists (select 1 from norva_fis.conta_contabil f
                    where f.sequencial_pai = h.codigo_conta_contabil)
 order by h.classificacao
)";

const char* kEliminatedValues = R"(
insert into norva_fis.ecd_valor_eliminado (id_ecd_valor_eliminado, id_apuracao_contabil,
       codigo_conta_contabil, empresa_participante, contra_partida, valor, tipo)
select nextval('norva_fis.sq_ecd_valor_eliminado'), $1::bigint, a.codigo_conta_contabil, 6,
       b.codigo_conta_contabil, v.valor, v.tipo
  from (values ('1.02.02.01.001', '2.03.01.01.001', 850000.00, 'C'),
               ('1.02.01.01.002', '2.02.01.01.003', 120000.00, 'C'),
               ('3.02.02.01.001', '4.02.01.02.001', 36000.00, 'D')) v (de, para, valor, tipo)
  join norva_fis.conta_contabil a on a.codigo_empresa = 5 and a.classificacao = v.de
  join norva_fis.conta_contabil b on b.codigo_empresa = 5 and b.classificacao = v.para
)";

// An expense payment of December 2021, reported late with the 2022 closing of company 1: an
// extemporaneous entry is dated before the period of the book it is reported in, which
// already holds the period's own entries.
const char* kExtemporaneous = R"(
insert into norva_fis.lancamento_extemporaneo (id_lancamento_extemporaneo, id_apuracao_contabil,
       id_lancamento_contabil, motivo)
select nextval('norva_fis.sq_lancamento_extemporaneo'), a.id_apuracao_contabil,
       l.id_lancamento_contabil,
       'Correção da classificação de despesa administrativa lançada em dezembro de 2021.'
  from norva_fis.apuracao_contabil a
  join norva_fis.lancamento_contabil l
    on l.codigo_empresa = a.codigo_empresa
   and l.data >= (a.data_inicial - interval '1 month')::date
   and l.data < a.data_inicial
 where a.id_apuracao_contabil = $1::bigint and l.origem <> 9 and l.id_historico = 6
 order by l.data, l.sequencial_dia
 limit 1
)";

// The companies that close their result by quarter, as an array parameter.
std::string quarterlyCompanies()
{
    std::vector<int> companies;
    for (const DemoCompany& company : demoCompanies())
        if (company.quarterly)
            companies.push_back(company.codigo);
    return db::sqlArray(companies);
}

} // namespace

void seedFiscalYears(db::Connection& conn)
{
    const std::string byQuarter = quarterlyCompanies();
    conn.exec(kFiscalYears, {db::sqlArray(kDemoYears), "{1,4,5,6}", byQuarter});
    conn.exec(kFiscalYears, {db::sqlArray(kOlderYears),
                             db::sqlArray(std::vector<int>{kOlderYearsCompany}), byQuarter});
    conn.exec(kFiscalYearSequences);
}

void seedClosings(db::Connection& conn)
{
    const std::string byQuarter = quarterlyCompanies();
    conn.exec(kClosings, {db::sqlArray(kDemoYears), "{1,4,5}", byQuarter});
    conn.exec(kClosings, {db::sqlArray(kOlderYears),
                          db::sqlArray(std::vector<int>{kOlderYearsCompany}), byQuarter});
    db::Result closings =
        conn.exec("select id_apuracao_contabil, codigo_empresa, data_inicial, "
                  "case when ecf_forma_apuracao = 'A' then 0 else 1 end "
                  "from norva_fis.apuracao_contabil order by id_apuracao_contabil");
    for (int i = 0; i < closings.rows(); ++i) {
        const std::string id = closings.text(i, 0);
        const std::string company = closings.text(i, 1);
        const std::string start = closings.text(i, 2);
        const std::string quarterly = closings.text(i, 3);
        for (const char* book :
             {"insereperiodoslalur", "insereperiodoslacs", "insere_periodos_l210"})
            conn.exec(std::string("call norva_fis.pkg_apuracao_contabil_") + book +
                          "($1::bigint, $2::integer, $3::date)",
                      {id, quarterly, start});
        if (start == "2022-01-01" && company == "5") {
            conn.exec(kConsolidation, {id});
            for (const char* sql : {kConsolidatedCompany, kConsolidatedChart, kEliminatedValues})
                conn.exec(sql, {id});
        }
        if (start == "2022-01-01" && company == "1")
            conn.exec(kExtemporaneous, {id});
    }
}

} // namespace norva::demo
