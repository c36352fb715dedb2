#include "EcdBlocks.h"

namespace norva::ecd {

namespace {

// Opening of the file: the closing's period, the company and the kind of book. The company's
// postal code and city are optional, so a company without them still gets its record (with an
// empty municipality) instead of a file without its first line. A consolidated closing is
// declared as such only by a book that may hold the consolidation ($2): an auxiliary book
// leaves block K out, and a declared consolidation without it is refused.
const char* const kQuery0000 = R"(
select 'LECD',
       to_char(ac.data_inicial, 'DDMMYYYY'),
       to_char(case when coalesce(ac.ecf_sit_especial, 0) = 0 then ac.data_final
                    else ac.ecd_data_sit_esp end, 'DDMMYYYY'),
       substr(e.razao_social, 1, 100),
       btrim(translate(e.cgc, '.-/', '')),
       e.uf,
       btrim(translate(e.inscricao_estadual, '.-/', '')),
       lpad(c.codigo_municipio_ibge::text, 7, '0'),
       e.inscricao_municipal,
       case when ac.ecf_sit_especial in (5, 6) then '1'
            when ac.ecf_sit_especial = 2 then '2'
            when ac.ecf_sit_especial in (3, 4) then '3'
            when ac.ecf_sit_especial = 1 then '4'
            else ' ' end,
       ac.ecf_ind_sit_ini_per,
       case when e.numero_registro is null then 0 else 1 end,
       ac.ecd_finalidade_escrituracao,
       case when ac.ecd_finalidade_escrituracao = 1 then ac.ecd_hash_escritu_substituida end,
       e.empresa_grande_porte,
       ac.ecf_ecd_tipo,
       ac.ecf_ecd_cod_scp,
       'N',
       case when ac.escrituracao_consolidada = 1 and $2::boolean then 'S' else 'N' end,
       0,
       ac.indicador_mudanca_plano_contas,
       ac.codigo_plano_referencial
  from norva_fis.apuracao_contabil ac
  join norva_fis.empresa e on e.codigo_empresa = ac.codigo_empresa
  left join norva_fin.cep cep on cep.cep = e.cep
  left join norva_fin.cidade c on c.id_cidade = cep.codigo_cidade
 where ac.id_apuracao_contabil = $1)";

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

} // namespace

void writeBlock0(EcdRun& run)
{
    run.tick("0", true);
    const auto closing = run.conn.exec(
        kQuery0000, {std::to_string(run.closingId), run.writes("K001") ? "true" : "false"});
    run.rows("0000").writeAll(closing);
    run.out.record("0001", {"0"});
    const auto registrations =
        run.conn.exec(kQuery0007, {std::to_string(run.company), run.branches});
    run.rows("0007").writeAll(registrations);
    run.out.record("0990", {std::to_string(run.out.blockCount('0') + 1)});
}

} // namespace norva::ecd
