#include "EcdBlocks.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace norva::ecd {

namespace {

// Opening of the file: the closing's period, the company and the kind of book. The company's
// postal code and city are optional, so a company without them still gets its record (with an
// empty municipality) instead of a file without its first line. A consolidated closing is
// declared as such only by a book that may hold the consolidation ($2): an auxiliary book
// leaves block K out, and a declared consolidation without it is refused. The layout gives the
// period's end and the special situation (%END%, %SIT%, %INI%, %CONS%); layouts with fewer
// fields write the first ones.
const char* const kQuery0000 = R"(
select 'LECD',
       to_char(ac.data_inicial, 'DDMMYYYY'),
       to_char(%END%, 'DDMMYYYY'),
       substr(e.razao_social, 1, 100),
       btrim(translate(e.cgc, '.-/', '')),
       e.uf,
       btrim(translate(e.inscricao_estadual, '.-/', '')),
       lpad(c.codigo_municipio_ibge::text, 7, '0'),
       e.inscricao_municipal,
       %SIT%,
       %INI%,
       case when e.numero_registro is null then 0 else 1 end,
       ac.ecd_finalidade_escrituracao,
       case when ac.ecd_finalidade_escrituracao = 1 then ac.ecd_hash_escritu_substituida end,
       e.empresa_grande_porte,
       ac.ecf_ecd_tipo,
       ac.ecf_ecd_cod_scp,
       'N',
       %CONS%,
       0,
       ac.indicador_mudanca_plano_contas,
       ac.codigo_plano_referencial
  from norva_fis.apuracao_contabil ac
  join norva_fis.empresa e on e.codigo_empresa = ac.codigo_empresa
  left join norva_fin.cep cep on cep.cep = e.cep
  left join norva_fin.cidade c on c.id_cidade = cep.codigo_cidade
 where ac.id_apuracao_contabil = $1)";

// The opening of the layouts of 2012 to 2015: the company, the period asked for and, from
// layout 3, the finality, hash, type and SCP code asked for ($4 to $7); the registration
// number is the replaced one only for a substitute with a change of NIRE. $8 the special
// situation ("0" in layout 1, one blank after it).
const char* const kQuery0000OfCompany = R"(
select 'LECD',
       to_char($2::date, 'DDMMYYYY'),
       to_char($3::date, 'DDMMYYYY'),
       substr(e.razao_social, 1, 100),
       btrim(translate(e.cgc, '.-/', '')),
       e.uf,
       btrim(translate(e.inscricao_estadual, '.-/', '')),
       lpad(c.codigo_municipio_ibge::text, 7, '0'),
       e.inscricao_municipal,
       $8::text,
       '0',
       case when e.numero_registro is null then 0 else 1 end,
       $4::int,
       $5::text,
       case when $4::int = 3 then e.numero_registro end,
       e.empresa_grande_porte,
       $6::int,
       nullif($7::text, ''),
       'N'
  from norva_fis.empresa e
  left join norva_fin.cep cep on cep.cep = e.cep
  left join norva_fin.cidade c on c.id_cidade = cep.codigo_cidade
 where e.codigo_empresa = $1::int)";

std::string replaced(std::string text, std::string_view mark, std::string_view by)
{
    text.replace(text.find(mark), mark.size(), by);
    return text;
}

std::string query0000(EcdLayout::Opening opening)
{
    using Opening = EcdLayout::Opening;
    std::string query = kQuery0000;
    query = replaced(query, "%END%",
                     opening == Opening::ClosingEnd ? "ac.data_final"
                     : opening == Opening::SpecialEndOrNull
                         ? "case when ac.ecf_sit_especial = 0 then ac.data_final"
                           " else ac.ecd_data_sit_esp end"
                         : "case when coalesce(ac.ecf_sit_especial, 0) = 0 then ac.data_final"
                           " else ac.ecd_data_sit_esp end");
    if (opening == Opening::ClosingEnd) {
        query = replaced(query, "%SIT%", "' '");
        query = replaced(query, "%INI%", "'0'");
        return replaced(query, "%CONS%", "'N'");
    }
    query = replaced(query, "%SIT%", R"(case when ac.ecf_sit_especial in (5, 6) then '1'
            when ac.ecf_sit_especial = 2 then '2'
            when ac.ecf_sit_especial in (3, 4) then '3'
            when ac.ecf_sit_especial = 1 then '4'
            else ' ' end)");
    query = replaced(query, "%INI%", "ac.ecf_ind_sit_ini_per");
    return replaced(query, "%CONS%",
                    "case when ac.escrituracao_consolidada = 1 and $2::boolean then 'S' else 'N' "
                    "end");
}

// Other registrations: the company's own state registration (kept as written when exempt) and
// those of the companies sharing the CNPJ of a selected branch.
const char* const kQuery0007 = R"(
select uf, cod_inscr
  from (select e.uf,
               case when btrim(e.inscricao_estadual) = 'ISENTO' then e.inscricao_estadual
                    else norva.so_numero(e.inscricao_estadual) end as cod_inscr
          from norva_fis.empresa e
         where e.codigo_empresa = $1
        union all
        select o.uf, norva.so_numero(o.inscricao_estadual)
          from norva_fis.empresa o
         where btrim(o.cgc) in (select btrim(b.cgc)
                                  from norva_fis.filial f
                                  join norva_fis.empresa b
                                    on b.codigo_empresa = f.codigo_empresa_filial
                                 where f.codigo_empresa = $1
                                   and f.ativo = 1
                                   and f.coligada = 0
                                   and f.id_filial = any ($2::int[]))) r
 group by uf, cod_inscr
 order by uf collate "C", cod_inscr collate "C")";

// The same in the older layouts: the company's own registration and that of the company of
// each selected branch, one line per branch even when two share a registration.
const char* const kQuery0007OfBranchCompanies = R"(
select uf, cod_inscr
  from (select e.uf,
               case when btrim(e.inscricao_estadual) = 'ISENTO' then e.inscricao_estadual
                    else norva.so_numero(e.inscricao_estadual) end as cod_inscr
          from norva_fis.empresa e
         where e.codigo_empresa = $1
        union all
        select b.uf, norva.so_numero(b.inscricao_estadual)
          from norva_fis.filial f
          join norva_fis.empresa b on b.codigo_empresa = f.codigo_empresa_filial
         where f.codigo_empresa = $1
           and f.ativo = 1
           and f.coligada = 0
           and f.id_filial = any ($2::int[])) r
 order by uf collate "C", cod_inscr collate "C")";

} // namespace

void writeBlock0(EcdRun& run)
{
    run.tick("0", true);
    // Only the layouts that may declare a consolidation ask whether the book holds it.
    using Opening = EcdLayout::Opening;
    const Opening kind = run.layout.opening;
    const bool ofCompany = kind == Opening::Company || kind == Opening::CompanyAsAsked;
    std::vector<db::Param> params = {std::to_string(run.closingId)};
    if (ofCompany) {
        const EcdParameters& asked = run.parameters;
        params = {std::to_string(run.company),
                  run.initialIso,
                  run.finalIso,
                  std::to_string(asked.finality),
                  asked.replacedHash,
                  std::to_string(asked.ecdType),
                  asked.scpCode,
                  kind == Opening::Company ? "0" : " "};
    } else if (kind != Opening::ClosingEnd) {
        params.emplace_back(run.writes("K001") ? "true" : "false");
    }
    const auto closing =
        run.conn.exec(ofCompany ? std::string(kQuery0000OfCompany) : query0000(kind), params);
    auto opening = run.rows("0000");
    for (int r = 0; r < closing.rows(); ++r) {
        std::vector<std::string> texts;
        for (std::size_t f = 0; f < opening.fieldCount(); ++f)
            texts.push_back(closing.text(r, static_cast<int>(f)));
        const std::vector<std::string_view> fields(texts.begin(), texts.end());
        opening.writeTexts(fields);
    }
    run.out.record("0001", {"0"});
    const auto registrations = run.conn.exec(
        run.layout.registrationsOfBranchCompanies ? kQuery0007OfBranchCompanies : kQuery0007,
        {std::to_string(run.company), run.branches});
    // The older layouts state a line even for a company without its own registration row:
    // the registering institution chosen on the screen and no registration.
    if (ofCompany && registrations.rows() == 0) {
        const std::string institution = std::to_string(run.parameters.responsibleInstitution);
        const std::array<std::string_view, 2> fields = {institution, ""};
        run.rows("0007").writeTexts(fields);
    }
    run.rows("0007").writeAll(registrations);
    run.out.record("0990", {std::to_string(run.out.blockCount('0') + 1)});
}

} // namespace norva::ecd
