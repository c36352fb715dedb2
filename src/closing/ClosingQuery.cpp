/*
 * Builds the SQL of the closing list from a single table of column names. configureClosingQuery
 * walks that table once and assembles the select list, the insert lists and the update assignments
 * together, then hands the statements to the dataset. A column added to the table therefore enters
 * the reading and the writing at once, and closingRowColumns shows the same table to other code.
 */
#include "ClosingQuery.h"

#include "platform/db/Dataset.h"
#include "platform/db/UpdateSql.h"

#include <array>
#include <string>

namespace norva::closing {

namespace {

// The size is written out: a name beyond 112 does not compile, but removing one without lowering
// the number leaves an empty view at the end, which would put a nameless column into the
// statements.
constexpr std::array<std::string_view, 112> kColumns = {
    "id_apuracao_contabil",
    "codigo_empresa",
    "data_inicial",
    "data_final",
    "usuario_criacao",
    "data_criacao",
    "data_fechamento",
    "usuario_fechamento",
    "usuario_ecd",
    "ultima_data_geracao_ecd",
    "usuario_ecf",
    "ultima_data_geracao_ecf",
    "ecf_sit_especial",
    "ecd_data_sit_esp",
    "ecf_ind_sit_ini_per",
    "ecf_pat_reman_cis",
    "ecf_retificadora",
    "ecf_num_rec",
    "ecd_num_rec",
    "fcont_num_rec",
    "ecf_ecd_tipo",
    "ecf_ecd_cod_scp",
    "ecf_nome_socio",
    "ecf_cnpj_socio",
    "ecf_contador_nome",
    "ecf_contador_cnpj_cpf",
    "ecf_contador_cod_qualif",
    "id_ecf_cod_qualificacao",
    "ecf_contador_crc",
    "ecf_contador_crc_uf",
    "ecf_contador_crc_data",
    "ecf_contador_email",
    "ecf_contador_fone",
    "ecf_contador_resp_legal",
    "ecf_procurador_nome",
    "ecf_procurador_cnpj_cpf",
    "ecf_procurador_cod_qualif",
    "id_ecf_proc_cod_qualificacao",
    "ecf_procurador_crc",
    "ecf_procurador_crc_uf",
    "ecf_procurador_crc_data",
    "ecf_procurador_email",
    "ecf_procurador_fone",
    "ecf_procurador_resp_legal",
    "ecf_assinante_cod_qualif",
    "ecd_resp_termo_nome",
    "ecd_resp_termo_cnpj_cpf",
    "ecd_resp_termo_cod_qualif",
    "id_ecd_resp_termo_cod_qualif",
    "ecd_resp_termo_crc",
    "ecd_resp_termo_crc_uf",
    "ecd_resp_termo_crc_data",
    "ecd_resp_termo_email",
    "ecd_resp_termo_fone",
    "ecf_forma_tributacao",
    "ecf_forma_apuracao",
    "ecf_cod_qualif_pj",
    "ecf_forma_trib_per",
    "ecf_mes_bal_red",
    "ecf_tip_esc_pre",
    "ecf_opt_refis",
    "ecf_opt_paes",
    "ecf_opt_ext_rtt",
    "ecf_dif_fcont",
    "ecf_ind_aliq_csll",
    "ecf_ind_qte_scp",
    "ecf_ind_aval_estoq",
    "ecf_ind_rec_receita",
    "ecf_justiticativa_diferenca",
    "ecf_ind_adm_fun_clu",
    "ecf_ind_part_cons",
    "ecf_ind_op_ext",
    "ecf_ind_op_vinc",
    "ecf_ind_pj_enquad",
    "ecf_ind_part_ext",
    "ecf_ind_ativ_rural",
    "ecf_ind_luc_exp",
    "ecf_ind_red_isen",
    "ecf_ind_fin",
    "ecf_ind_doa_eleit",
    "ecf_ind_part_colig",
    "ecf_ind_vend_exp",
    "ecf_ind_rec_ext",
    "ecf_ind_ativ_ext",
    "ecf_ind_com_exp",
    "ecf_ind_pgto_ext",
    "ecf_ind_ecom_ti",
    "ecf_ind_roy_rec",
    "ecf_ind_roy_pag",
    "ecf_ind_rend_serv",
    "ecf_ind_pgto_rem",
    "ecf_ind_inov_tec",
    "ecf_ind_cap_inf",
    "ecf_ind_pj_hab",
    "ecf_ind_polo_am",
    "ecf_ind_zon_exp",
    "ecf_ind_area_com",
    "ind_repes",
    "ind_recap",
    "ind_padis",
    "ind_reidi",
    "ind_recine",
    "ind_retid",
    "ind_outros",
    "ecd_finalidade_escrituracao",
    "ecd_hash_escritu_substituida",
    "codigo_motivo_substituicao",
    "ecd_nome_arquivo_rtf",
    "escrituracao_consolidada",
    "indicador_modalidade_ecd",
    "indicador_mudanca_plano_contas",
    "codigo_plano_referencial",
};

bool isSpecialRegime(std::string_view column)
{
    // The match is on the very start of the name: "ind_repes" qualifies, while "ecf_ind_fin" and
    // "indicador_modalidade_ecd" do not. A new column beginning with "ind_" would get the 'N'
    // default as well.
    return column.starts_with("ind_");
}

} // namespace

std::span<const std::string_view> closingRowColumns()
{
    // The span looks at a constant with static storage, so it stays valid for the whole run.
    return kColumns;
}

void configureClosingQuery(db::Dataset& query)
{
    std::string select = "select ";
    std::string names, values, assignments;
    for (const std::string_view column : kColumns) {
        // Names are joined into the SQL as text, which works because they are constants of the
        // table; the company is a value and goes in through the :empresa parameter.
        const std::string name(column);
        if (isSpecialRegime(column))
            select += "coalesce(c." + name + ", 'N') as " + name + ", ";
        else
            select += "c." + name + ", ";
        // Names and values grow in the same step, which keeps them paired by position: the first
        // two columns give "id_apuracao_contabil, codigo_empresa" and ":id_apuracao_contabil,
        // :codigo_empresa".
        names += (names.empty() ? "" : ", ") + name;
        values += (values.empty() ? ":" : ", :") + name;
        // The key is inserted but never reassigned; the update finds its row by
        // :OLD_ID_APURACAO_CONTABIL.
        if (column != "id_apuracao_contabil")
            assignments += (assignments.empty() ? "" : ", ") + name + " = :" + name;
    }
    // Each column above ended in ", ", so the two dates follow directly and close the list without
    // a comma. They are not in kColumns, hence no statement writes them. A period ending on 31
    // December reads "31/12" in dt_f.
    select += "to_char(c.data_inicial, 'DD/MM') as dt_i, to_char(c.data_final, 'DD/MM') as dt_f"
              "  from norva_fis.apuracao_contabil c"
              " where c.codigo_empresa = :empresa"
              " order by c.id_apuracao_contabil";
    query.setSql(select);
    query.setUpdateSql(db::UpdateSql("insert into norva_fis.apuracao_contabil (" + names +
                                         ") values (" + values + ")",
                                     "update norva_fis.apuracao_contabil set " + assignments +
                                         " where id_apuracao_contabil = :OLD_ID_APURACAO_CONTABIL",
                                     "delete from norva_fis.apuracao_contabil"
                                     " where id_apuracao_contabil = :OLD_ID_APURACAO_CONTABIL"));
}

} // namespace norva::closing
