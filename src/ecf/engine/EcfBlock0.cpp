#include "EcfBlocks.h"
#include "EcfText.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace norva::ecf {

namespace {

// Opening of the file: the company and the closing's period and situation. The receipt of the
// file replaced goes only with an amending file, and the partnership's code only with the
// partnership's own file: the official program refuses them otherwise.
const char* const kQuery0000 = R"(
select 'LECF',
       $2::text,
       translate(e.cgc, '.-/', ''),
       substr(e.razao_social, 1, 100),
       ac.ecf_ind_sit_ini_per,
       ac.ecf_sit_especial,
       case when ac.ecf_sit_especial = 6 then ac.ecf_pat_reman_cis end,
       to_char(ac.ecd_data_sit_esp, 'DDMMYYYY'),
       to_char(ac.data_inicial, 'DDMMYYYY'),
       to_char(ac.data_final, 'DDMMYYYY'),
       ac.ecf_retificadora,
       case when ac.ecf_retificadora in ('S', 'F') then ac.ecf_num_rec end,
       ac.ecf_ecd_tipo,
       case when ac.ecf_ecd_tipo = 2 then ac.ecf_ecd_cod_scp end
  from norva_fis.apuracao_contabil ac
  join norva_fis.empresa e on e.codigo_empresa = ac.codigo_empresa
 where ac.id_apuracao_contabil = $1::bigint)";

// Parameters of the taxation; the quarter and month strings are made by the engine. The
// criterion of revenue recognition is only for presumed profit. The layouts before 2018 also
// have the option for PAES, and those of 2014 and 2015 the RTT's option and the FCONT's
// difference instead of the criterion: the RTT only for real profit, the difference only
// without the option.
const char* const kQuery0010 = R"(
select null,
       ac.ecf_opt_refis,
       ac.ecf_opt_paes,
       ac.ecf_forma_tributacao,
       ac.ecf_forma_apuracao,
       ac.ecf_cod_qualif_pj,
       $2::text,
       $3::text,
       ac.ecf_tip_esc_pre,
       null,
       null,
       null,
       case when ac.ecf_forma_tributacao in (1, 2, 6, 8, 9) then null
            else ac.ecf_ind_rec_receita end,
       r.rtt,
       case when r.rtt = 'S' then null else ac.ecf_dif_fcont end
  from norva_fis.apuracao_contabil ac
 cross join lateral (select case when ac.ecf_forma_tributacao in (1, 2, 3, 4)
                                 then ac.ecf_opt_ext_rtt end as rtt) r
 where ac.id_apuracao_contabil = $1::bigint)";

// The questionnaire; the country-by-country and DEREX declarations are never made here. The
// number of partnerships is required: a company that is no ostensive partner has none, 0.
// Columns 12, 14 and 17 (donations to campaigns, sales to exporters, purchases for export)
// are only in the layouts before 2020.
const char* const kQuery0020 = R"(
select ac.ecf_ind_aliq_csll, coalesce(ac.ecf_ind_qte_scp, 0), ac.ecf_ind_adm_fun_clu,
       ac.ecf_ind_part_cons,
       ac.ecf_ind_op_ext, ac.ecf_ind_op_vinc, ac.ecf_ind_pj_enquad, ac.ecf_ind_part_ext,
       ac.ecf_ind_ativ_rural, ac.ecf_ind_luc_exp, ac.ecf_ind_red_isen, ac.ecf_ind_fin,
       ac.ecf_ind_doa_eleit,
       ac.ecf_ind_part_colig, ac.ecf_ind_vend_exp, ac.ecf_ind_rec_ext, ac.ecf_ind_ativ_ext,
       ac.ecf_ind_com_exp, ac.ecf_ind_pgto_ext,
       ac.ecf_ind_ecom_ti, ac.ecf_ind_roy_rec, ac.ecf_ind_roy_pag, ac.ecf_ind_rend_serv,
       ac.ecf_ind_pgto_rem, ac.ecf_ind_inov_tec, ac.ecf_ind_cap_inf, ac.ecf_ind_pj_hab,
       ac.ecf_ind_polo_am, ac.ecf_ind_zon_exp, ac.ecf_ind_area_com,
       'N', 'N'
  from norva_fis.apuracao_contabil ac
 where ac.id_apuracao_contabil = $1::bigint)";
constexpr int kFormerIndicators[] = {12, 14, 17};
constexpr int kIndicatorColumns = 30;

// The special regimes, only for an entity qualified for one; the module keeps seven of them.
const char* const kQuery0021 = R"(
select ac.ind_repes, ac.ind_recap, ac.ind_padis, 'N', ac.ind_reidi, 'N', 'N', 'N',
       ac.ind_recine, 'N', 'N', 'N', ac.ind_retid, 'N', 'N', ac.ind_outros
  from norva_fis.apuracao_contabil ac
 where ac.id_apuracao_contabil = $1::bigint
   and ac.ecf_ind_pj_hab = 'S')";

// The company's address. Its postal code and city are optional, so a company without them
// still gets its record (with an empty municipality) and the file stays whole.
const char* const kQuery0030 = R"(
select e.natureza_estabelecimento,
       substr(norva.so_numero(e.cnae), 1, 7),
       e.endereco,
       substr(e.numero, 1, 6),
       null,
       e.bairro,
       e.uf,
       c.codigo_municipio_ibge,
       replace(e.cep, '-', ''),
       null,
       e.email
  from norva_fis.apuracao_contabil ac
  join norva_fis.empresa e on e.codigo_empresa = ac.codigo_empresa
  left join norva_fin.cep p on p.cep = e.cep
  left join norva_fin.cidade c on c.id_cidade = p.codigo_cidade
 where ac.id_apuracao_contabil = $1::bigint)";

// The partnership of an ostensive partner; the partnership's own file names it in 0000.
const char* const kQuery0035 = R"(
select ac.ecf_ecd_cod_scp, null
  from norva_fis.apuracao_contabil ac
 where ac.id_apuracao_contabil = $1::bigint
   and ac.ecf_ecd_tipo = 1
   and ac.ecf_ecd_cod_scp is not null)";

// The signatories: the accountant and the attorney, each when named, once when both are the
// same person. Texts are compared as the file writes them (trimmed), and the CPF or CNPJ as
// its digits, which is all the field may hold. The qualification takes three digits from 2021
// on ($2).
const char* const kQuery0930 = R"(
select nome, documento,
       case when $2::boolean then lpad(qualificacao::text, 3, '0')
            else qualificacao::text end,
       crc, email, fone
  from (select btrim(ac.ecf_contador_nome) as nome,
               norva.so_numero(ac.ecf_contador_cnpj_cpf) as documento,
               ac.ecf_contador_cod_qualif as qualificacao,
               btrim(ac.ecf_contador_crc) as crc,
               btrim(ac.ecf_contador_email) as email,
               btrim(ac.ecf_contador_fone) as fone
          from norva_fis.apuracao_contabil ac
         where ac.id_apuracao_contabil = $1::bigint
           and ac.ecf_contador_nome is not null
        union
        select btrim(ac.ecf_procurador_nome),
               norva.so_numero(ac.ecf_procurador_cnpj_cpf),
               ac.ecf_procurador_cod_qualif,
               btrim(ac.ecf_procurador_crc),
               btrim(ac.ecf_procurador_email),
               btrim(ac.ecf_procurador_fone)
          from norva_fis.apuracao_contabil ac
         where ac.id_apuracao_contabil = $1::bigint
           and ac.ecf_procurador_nome is not null) s
 order by nome collate "C", documento collate "C", qualificacao, crc collate "C",
          email collate "C", fone collate "C")";

// The texts of a row's columns, but those left out.
std::vector<std::string> columns(const db::Result& row, int count,
                                 std::initializer_list<int> leftOut = {})
{
    std::vector<std::string> texts;
    for (int c = 0; c < count; ++c) {
        if (std::find(leftOut.begin(), leftOut.end(), c) == leftOut.end())
            texts.push_back(row.text(0, c));
    }
    return texts;
}

void writeTexts(EcfRun& run, std::string_view reg, const std::vector<std::string>& texts)
{
    const std::vector<std::string_view> fields(texts.begin(), texts.end());
    run.rows(reg).writeTexts(fields);
}

void writeParameters(EcfRun& run, const std::string& closing)
{
    const EcfLayout& layout = run.layout;
    std::string quarters, months;
    switch (layout.periodCharacters) {
    case EcfLayout::PeriodCharacters::Repeated:
        quarters = repeatedCode(run.periodTaxation, 4);
        months = repeatedCode(run.monthlyEstimate, 12);
        break;
    case EcfLayout::PeriodCharacters::UpToLastMonth:
        quarters = quarterTaxation(run.periodTaxation, 1, run.final.month());
        months = monthlyEstimates(run.monthlyEstimate, repeatedCode(run.periodTaxation, 4), 1,
                                  run.final.month());
        break;
    case EcfLayout::PeriodCharacters::Covered:
        quarters = quarterTaxation(run.periodTaxation, run.initial.month(), run.final.month());
        months =
            monthlyEstimates(run.monthlyEstimate, quarters, run.initial.month(), run.final.month());
        break;
    }
    const auto row = run.conn.exec(kQuery0010, {closing, quarters, months});
    if (row.rows() == 0)
        return;
    if (layout.rttFields())
        writeTexts(run, "0010", columns(row, 15, {12}));
    else if (layout.paesOption())
        writeTexts(run, "0010", columns(row, 13));
    else
        writeTexts(run, "0010", columns(row, 13, {2}));
}

void writeIndicators(EcfRun& run, const std::string& closing)
{
    const auto row = run.conn.exec(kQuery0020, {closing});
    if (row.rows() == 0)
        return;
    const EcfLayout& layout = run.layout;
    std::vector<std::string> texts;
    for (int c = 0; c < kIndicatorColumns; ++c) {
        if (layout.formerIndicators() ||
            std::find(std::begin(kFormerIndicators), std::end(kFormerIndicators), c) ==
                std::end(kFormerIndicators))
            texts.push_back(row.text(0, c));
    }
    for (int c = 0; c < layout.fixedIndicators(); ++c)
        texts.push_back(row.text(0, kIndicatorColumns + c));
    writeTexts(run, "0020", texts);
}

} // namespace

void writeBlock0(EcfRun& run)
{
    run.tick("0", true);
    const std::string closing = std::to_string(run.closingId);
    const auto opening = run.conn.exec(kQuery0000, {closing, std::string(run.layout.version)});
    run.rows("0000").writeAll(opening);
    run.openBlock('0', opening.rows() > 0);

    writeParameters(run, closing);
    writeIndicators(run, closing);
    if (run.layout.specialRegimes())
        run.rows("0021").writeAll(run.conn.exec(kQuery0021, {closing}));
    run.rows("0030").writeAll(run.conn.exec(kQuery0030, {closing}));
    run.rows("0035").writeAll(run.conn.exec(kQuery0035, {closing}));
    run.rows("0930").writeAll(
        run.conn.exec(kQuery0930, {closing, run.layout.paddedQualification() ? "true" : "false"}));
    run.closeBlock('0');
}

} // namespace norva::ecf
