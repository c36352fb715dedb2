#include "EcfRequiredData.h"

#include "ecf/EcfErrors.h"

#include <string>
#include <string_view>
#include <vector>

namespace norva::ecf {

namespace {

// A required field and the value block 0 writes in it, as the text of an expression over the
// closing (ac), its company (e) and the company's postal code (p) and city (c).
struct Required
{
    std::string_view field;
    std::string_view value;
};

constexpr Required kFields[] = {
    {"0000 CNPJ", "translate(e.cgc, '.-/', '')"},
    {"0000 NOME", "e.razao_social"},
    {"0000 IND_SIT_INI_PER", "ac.ecf_ind_sit_ini_per"},
    {"0000 SIT_ESPECIAL", "ac.ecf_sit_especial"},
    {"0000 RETIFICADORA", "ac.ecf_retificadora"},
    // Only a file that follows a filed one names that one's receipt.
    {"0000 NUM_REC", "case when ac.ecf_retificadora in ('S', 'F') then ac.ecf_num_rec"
                     " else '-' end"},
    {"0000 TIP_ECF", "ac.ecf_ecd_tipo"},
    {"0010 OPT_REFIS", "ac.ecf_opt_refis"},
    {"0010 FORMA_TRIB", "ac.ecf_forma_tributacao"},
    {"0020 IND_ALIQ_CSLL", "ac.ecf_ind_aliq_csll"},
    {"0020 IND_ADM_FUN_CLU", "ac.ecf_ind_adm_fun_clu"},
    {"0020 IND_PART_CONS", "ac.ecf_ind_part_cons"},
    {"0020 IND_OP_EXT", "ac.ecf_ind_op_ext"},
    {"0020 IND_OP_VINC", "ac.ecf_ind_op_vinc"},
    {"0020 IND_PJ_ENQUAD", "ac.ecf_ind_pj_enquad"},
    {"0020 IND_PART_EXT", "ac.ecf_ind_part_ext"},
    {"0020 IND_ATIV_RURAL", "ac.ecf_ind_ativ_rural"},
    {"0020 IND_LUC_EXP", "ac.ecf_ind_luc_exp"},
    {"0020 IND_RED_ISEN", "ac.ecf_ind_red_isen"},
    {"0020 IND_FIN", "ac.ecf_ind_fin"},
    {"0020 IND_PART_COLIG", "ac.ecf_ind_part_colig"},
    {"0020 IND_REC_EXT", "ac.ecf_ind_rec_ext"},
    {"0020 IND_ATIV_EXT", "ac.ecf_ind_ativ_ext"},
    {"0020 IND_PGTO_EXT", "ac.ecf_ind_pgto_ext"},
    {"0020 IND_E_COM_TI", "ac.ecf_ind_ecom_ti"},
    {"0020 IND_ROY_REC", "ac.ecf_ind_roy_rec"},
    {"0020 IND_ROY_PAG", "ac.ecf_ind_roy_pag"},
    {"0020 IND_REND_SERV", "ac.ecf_ind_rend_serv"},
    {"0020 IND_PGTO_REM", "ac.ecf_ind_pgto_rem"},
    {"0020 IND_INOV_TEC", "ac.ecf_ind_inov_tec"},
    {"0020 IND_CAP_INF", "ac.ecf_ind_cap_inf"},
    {"0020 IND_PJ_HAB", "ac.ecf_ind_pj_hab"},
    {"0020 IND_POLO_AM", "ac.ecf_ind_polo_am"},
    {"0020 IND_ZON_EXP", "ac.ecf_ind_zon_exp"},
    {"0020 IND_AREA_COM", "ac.ecf_ind_area_com"},
    {"0030 COD_NAT", "e.natureza_estabelecimento"},
    {"0030 CNAE_FISCAL", "substr(norva.so_numero(e.cnae), 1, 7)"},
    {"0030 ENDERECO", "e.endereco"},
    {"0030 NUM", "substr(e.numero, 1, 6)"},
    {"0030 BAIRRO", "e.bairro"},
    {"0030 UF", "e.uf"},
    {"0030 COD_MUN", "c.codigo_municipio_ibge"},
    {"0030 CEP", "replace(e.cep, '-', '')"},
    {"0030 EMAIL", "e.email"},
};

// The fields of a signatory's record, each signatory named by its column prefix.
constexpr Required kSignatoryFields[] = {
    {"0930 IDENT_NOM", "nome"},
    {"0930 IDENT_CPF_CNPJ", "norva.so_numero(%_cnpj_cpf)"},
    {"0930 IDENT_QUALIF", "cod_qualif"},
    {"0930 EMAIL", "email"},
    {"0930 FONE", "fone"},
};

// A value the file would write empty: null, or nothing but blanks once trimmed.
std::string missing(std::string_view value, std::string_view field)
{
    return "case when coalesce(btrim((" + std::string(value) + ")::text), '') = '' then '" +
           std::string(field) + "' end";
}

std::string signatoryValue(std::string_view prefix, std::string_view column)
{
    std::string text(column);
    if (const auto at = text.find('%'); at != std::string::npos)
        return text.replace(at, 1, "ac." + std::string(prefix));
    return "ac." + std::string(prefix) + "_" + text;
}

// One statement: every field missing, in the file's order, separated by ", ".
std::string query()
{
    std::vector<std::string> checks;
    for (const Required& required : kFields)
        checks.push_back(missing(required.value, required.field));
    checks.emplace_back("case when ac.ecf_contador_nome is null and ac.ecf_procurador_nome is"
                        " null then '0930' end");
    // A signatory's record is written when it is named; the same field of both is told once.
    for (const Required& required : kSignatoryFields) {
        checks.push_back("case when (ac.ecf_contador_nome is not null and " +
                         missing(signatoryValue("ecf_contador", required.value), "x") +
                         " is not null) or (ac.ecf_procurador_nome is not null and " +
                         missing(signatoryValue("ecf_procurador", required.value), "x") +
                         " is not null) then '" + std::string(required.field) + "' end");
    }
    std::string text = "select concat_ws(', '";
    for (const std::string& check : checks)
        text += ",\n  " + check;
    return text + ")\n  from norva_fis.apuracao_contabil ac"
                  "\n  join norva_fis.empresa e on e.codigo_empresa = ac.codigo_empresa"
                  "\n  left join norva_fin.cep p on p.cep = e.cep"
                  "\n  left join norva_fin.cidade c on c.id_cidade = p.codigo_cidade"
                  "\n where ac.id_apuracao_contabil = $1::bigint";
}

} // namespace

void checkRequiredData(db::Connection& conn, long long closingId)
{
    static const std::string text = query();
    const auto result = conn.exec(text, {std::to_string(closingId)});
    if (result.rows() == 0 || result.isNull(0, 0) || result.text(0, 0).empty())
        return;
    throw EcfError(EcfReason::RequiredDataMissing, closingId, result.text(0, 0));
}

} // namespace norva::ecf
