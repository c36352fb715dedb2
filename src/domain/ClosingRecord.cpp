/*
 * Fills, checks and guards the record of an accounting closing. The rules reach the record through
 * ClosingFields, so the same code works on a plain map of values and on a dataset. A new record is
 * built in layers, each allowed to overwrite the one before: fixed defaults, the company's latest
 * closing, then the qualification ids and the fields its taxation excludes. Before a save the
 * record is first adjusted and then checked, up to the first refusal; the guards for neighbouring
 * periods and for deletion only read it.
 */
#include "ClosingRecord.h"

#include "Closings.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

#include <string>
#include <vector>

namespace norva::domain {

namespace {

// The module's advisory locks share this first key; +1 and +2 are the generation locks.
constexpr int kNeighbourLock = 0x4E560003;

using Default = std::pair<std::string_view, db::Value>;

// The yes/no answers of the questionnaire, all "N" on a new closing.
constexpr std::string_view kIndicators[] = {
    "ecf_ind_adm_fun_clu", "ecf_ind_part_cons", "ecf_ind_op_ext",     "ecf_ind_op_vinc",
    "ecf_ind_pj_enquad",   "ecf_ind_part_ext",  "ecf_ind_ativ_rural", "ecf_ind_luc_exp",
    "ecf_ind_red_isen",    "ecf_ind_fin",       "ecf_ind_doa_eleit",  "ecf_ind_part_colig",
    "ecf_ind_vend_exp",    "ecf_ind_rec_ext",   "ecf_ind_ativ_ext",   "ecf_ind_com_exp",
    "ecf_ind_pgto_ext",    "ecf_ind_ecom_ti",   "ecf_ind_roy_rec",    "ecf_ind_roy_pag",
    "ecf_ind_rend_serv",   "ecf_ind_pgto_rem",  "ecf_ind_inov_tec",   "ecf_ind_cap_inf",
    "ecf_ind_pj_hab",      "ecf_ind_polo_am",   "ecf_ind_zon_exp",    "ecf_ind_area_com",
};

// Kept as "N" rather than null: create() writes "N", and the copy from the latest closing turns
// nulls into "N". checkBeforeSave() relies on this when it looks for a regime that is not "N".
constexpr std::string_view kSpecialRegimes[] = {
    "ind_repes", "ind_recap", "ind_padis", "ind_reidi", "ind_recine", "ind_retid", "ind_outros",
};

// What a new closing takes from the company's latest one, nulls included. The signatories'
// names, tax numbers and registration state and date, three questions that change every year,
// the ECD parameters, receipts and stamps start afresh. The attorney's qualification is taken
// apart: only a set one replaces the default.
constexpr std::string_view kCopied[] = {
    "ecf_sit_especial",
    "ecf_ind_sit_ini_per",
    "ecf_pat_reman_cis",
    "ecf_opt_refis",
    "ecf_opt_paes",
    "ecf_contador_cod_qualif",
    "id_ecf_cod_qualificacao",
    "ecf_contador_crc",
    "ecf_contador_email",
    "ecf_contador_fone",
    "ecf_procurador_crc",
    "ecf_procurador_email",
    "ecf_procurador_fone",
    "ecf_forma_tributacao",
    "ecf_forma_apuracao",
    "ecf_cod_qualif_pj",
    "ecf_forma_trib_per",
    "ecf_mes_bal_red",
    "ecf_opt_ext_rtt",
    "ecf_dif_fcont",
    "ecf_ind_aliq_csll",
    "ecf_ind_qte_scp",
    "ecf_ind_adm_fun_clu",
    "ecf_ind_part_cons",
    "ecf_ind_op_ext",
    "ecf_ind_op_vinc",
    "ecf_ind_pj_enquad",
    "ecf_ind_part_ext",
    "ecf_ind_ativ_rural",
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
    "ecf_ind_pj_hab",
    "ecf_ind_zon_exp",
    "ecf_ind_area_com",
    "ecf_ind_aval_estoq",
    "escrituracao_consolidada",
};

// Blank texts are what a cleared control leaves; they count as null, as in the suite's other
// database.
bool isBlank(const db::Value& value)
{
    if (value.isNull())
        return true;
    // An empty text finds no character other than a space either, so it is blank just like one of
    // spaces only. Values of other types are blank only when null.
    if (value.type() == db::ValueType::Text || value.type() == db::ValueType::LargeText)
        return value.toText().find_first_not_of(' ') == std::string::npos;
    return false;
}

// Null, empty and all-space texts come back as "", so one empty() test covers them. Other texts
// are not trimmed: "N " would not equal "N".
std::string textOf(const ClosingFields& record, std::string_view column)
{
    const db::Value value = record.value(column);
    return isBlank(value) ? std::string() : value.toText();
}

bool isNull(const ClosingFields& record, std::string_view column)
{
    return isBlank(record.value(column));
}

// Null reads 0.
long long integerOf(const ClosingFields& record, std::string_view column)
{
    const db::Value value = record.value(column);
    return isBlank(value) ? 0 : value.toInteger();
}

// Null becomes an empty optional, which leaves the substitute to the caller: closingEnd() and
// guardNeighbours() put db::Date() in its place, while checkBeforeDelete() takes it as not closed.
std::optional<db::Date> dateOf(const ClosingFields& record, std::string_view column)
{
    const db::Value value = record.value(column);
    if (value.isNull())
        return std::nullopt;
    return value.toDate();
}

bool oneOf(const std::string& text, std::initializer_list<std::string_view> choices)
{
    for (std::string_view choice : choices)
        if (text == choice)
            return true;
    return false;
}

// An empty column means that no single field is to blame.
ClosingRefusal refusal(ClosingRefusalReason reason, std::string column = {})
{
    return ClosingRefusal{reason, std::move(column)};
}

// The first of the registration columns left empty, for the focus.
std::optional<std::string> missingRegistration(const ClosingFields& record,
                                               const std::string& prefix)
{
    // The order decides which field is reported. With prefix "ecf_contador", a number present and
    // both state and date empty, the answer is "ecf_contador_crc_uf".
    for (const char* suffix : {"_crc", "_crc_uf", "_crc_data"}) {
        const std::string column = prefix + suffix;
        if (isNull(record, column))
            return column;
    }
    return std::nullopt;
}

void clearRegistration(ClosingFields& record, const std::string& prefix)
{
    for (const char* suffix : {"_crc_uf", "_crc_data", "_crc"})
        record.setValue(prefix + suffix, db::Value());
}

// The checks of a closed (or closing) record's declaration data.
std::optional<ClosingRefusal> checkDeclaration(const ClosingFields& record)
{
    // The checks run in a fixed order and the first one that fails is the only one reported. The
    // three texts are read once, with blanks as "", so a field of spaces counts as not filled in.
    const std::string form = textOf(record, "ecf_forma_apuracao");
    const std::string taxation = textOf(record, "ecf_forma_trib_per");
    const std::string estimate = textOf(record, "ecf_mes_bal_red");
    const bool realProfit = oneOf(taxation, {"R", "E"});
    constexpr const char* estimateColumn = "ecf_mes_bal_red";
    if (form == "A" && estimate.empty())
        return refusal(ClosingRefusalReason::MonthlyEstimateMissing, estimateColumn);
    if (form == "T" && !estimate.empty())
        return refusal(ClosingRefusalReason::MonthlyEstimateWithQuarterly, estimateColumn);
    // The empty estimate has already been refused, so what remains is a wrong value. Form "A" with
    // a taxation other than "R" or "E" takes only "0"; with "R" or "E" it takes "0", "E" or "B".
    // Thus "A" with "R" and "E" passes, while "A" with another taxation and "E" is refused here.
    if (form == "A" && !realProfit && estimate != "0")
        return refusal(ClosingRefusalReason::MonthlyEstimateMustBeOutside, estimateColumn);
    if (form == "A" && realProfit && !oneOf(estimate, {"0", "E", "B"}))
        return refusal(ClosingRefusalReason::MonthlyEstimateInvalid, estimateColumn);

    // No column is named, because choosing either signatory would settle it.
    if (textOf(record, "ecf_contador_resp_legal") == "N" &&
        textOf(record, "ecf_procurador_resp_legal") == "N")
        return refusal(ClosingRefusalReason::NoLegalResponsible);
    // Code 900 requires number, state and date. Code 910 does not, although checkBeforeSave()
    // keeps the registration for both codes.
    if (!isNull(record, "ecf_procurador_cod_qualif") &&
        integerOf(record, "ecf_procurador_cod_qualif") == 900)
        if (auto missing = missingRegistration(record, "ecf_procurador"))
            return refusal(ClosingRefusalReason::AccountantWithoutRegistration, *missing);
    if (integerOf(record, "ecf_contador_cod_qualif") == 900)
        if (auto missing = missingRegistration(record, "ecf_contador"))
            return refusal(ClosingRefusalReason::AccountantWithoutRegistration, *missing);

    if (integerOf(record, "ecd_finalidade_escrituracao") == 1) {
        // The code is what is tested, but the refusal names the id column, the one the user's
        // choice is stored in; takeQualificationCodes() derives the code from it.
        if (isNull(record, "ecd_resp_termo_cod_qualif"))
            return refusal(ClosingRefusalReason::TermResponsibleUnqualified,
                           "id_ecd_resp_termo_cod_qualif");
        // For this signatory the code that demands a registration is 910, not the 900 of the two
        // checks above.
        if (integerOf(record, "ecd_resp_termo_cod_qualif") == 910)
            if (auto missing = missingRegistration(record, "ecd_resp_termo"))
                return refusal(ClosingRefusalReason::TermResponsibleWithoutRegistration, *missing);
    }
    return std::nullopt;
}

} // namespace

// A column that was never set reads as null, so a record holding only a few columns passes through
// the rules like one whose other columns are empty.
db::Value ClosingValues::value(std::string_view column) const
{
    const auto found = m_values.find(column);
    return found == m_values.end() ? db::Value() : found->second;
}

void ClosingValues::setValue(std::string_view column, const db::Value& value)
{
    // The name is copied into a string of its own, because the view may point to text that is gone
    // after the call.
    m_values.insert_or_assign(std::string(column), value);
}

db::Value DatasetClosingFields::value(std::string_view column) const
{
    return m_dataset.field(column).value();
}

void DatasetClosingFields::setValue(std::string_view column, const db::Value& value)
{
    m_dataset.field(column).setValue(value);
}

// The end is 31 December of the start's year unless a special situation falls later than the
// start. From 1 January 2023 with a special date of 15 June 2023, situation 9 ends on 14 June, any
// other positive one on 15 June. A special date before the start keeps the year's end and is only
// reported through the flag. A missing date is replaced by db::Date().
db::Date closingEnd(const std::optional<db::Date>& start, int specialSituation,
                    const std::optional<db::Date>& specialDate, bool* specialDateBeforeStart)
{
    const db::Date first = start.value_or(db::Date());
    db::Date end(first.year(), 12, 31);
    bool before = false;
    if (specialSituation > 0) {
        const db::Date special = specialDate.value_or(db::Date());
        // A situation dated on the start day itself leaves the year's end.
        if (special > first)
            end = specialSituation == 9 ? special.addDays(-1) : special;
        else if (special < first)
            before = true;
    }
    // The pointer may be null. When given it is written on every call, false included, so a caller
    // need not reset it.
    if (specialDateBeforeStart != nullptr)
        *specialDateBeforeStart = before;
    return end;
}

ClosingRecordRules::ClosingRecordRules(db::Connection& connection) : m_connection(connection) {}

// Returns the id of the closing the values were copied from, or 0 when the company has none.
// Nothing is saved here; the record is only filled.
long long ClosingRecordRules::create(ClosingFields& record, const ClosingCreation& creation) const
{
    record.setValue("id_apuracao_contabil", db::Value(creation.id));
    record.setValue("codigo_empresa", db::Value(creation.company));
    record.setValue("data_criacao", db::Value(creation.creationDate));
    record.setValue("usuario_criacao", db::Value(creation.user));

    // Most of these hold only for a company's first closing, since the copy below replaces them,
    // even with null. ecf_retificadora, ecf_ecd_tipo and ecf_tip_esc_pre are not copied, so later
    // closings start from these values too.
    const Default defaults[] = {
        {"ecf_retificadora", "N"},        {"ecf_ecd_tipo", 0},
        {"ecf_sit_especial", 0},          {"ecf_ind_sit_ini_per", 0},
        {"ecf_opt_refis", "N"},           {"ecf_opt_paes", "N"},
        {"ecf_contador_cod_qualif", 900}, {"ecf_procurador_cod_qualif", 309},
        {"ecf_forma_tributacao", 1},      {"ecf_forma_apuracao", "A"},
        {"ecf_cod_qualif_pj", "01"},      {"ecf_forma_trib_per", "R"},
        {"ecf_mes_bal_red", "E"},         {"ecf_tip_esc_pre", "L"},
        {"ecf_opt_ext_rtt", "N"},         {"ecf_ind_aliq_csll", "N"},
    };
    for (const auto& [column, value] : defaults)
        record.setValue(column, value);
    // ecf_ind_luc_exp, ecf_ind_cap_inf and ecf_ind_polo_am are missing from the copied columns and
    // so stay "N"; the other answers may be replaced by the latest closing's.
    for (std::string_view column : kIndicators)
        record.setValue(column, db::Value("N"));
    const Default more[] = {
        {"ecf_ind_aval_estoq", 1},
        {"ecd_finalidade_escrituracao", 0},
        {"ecf_ind_rec_receita", 2},
        {"escrituracao_consolidada", 0},
        {"indicador_mudanca_plano_contas", 0},
        {"indicador_modalidade_ecd", 0},
    };
    for (const auto& [column, value] : more)
        record.setValue(column, value);
    for (std::string_view column : kSpecialRegimes)
        record.setValue(column, db::Value("N"));

    // Stays 0 unless a closing is found, as copyFromLatest() returns early without touching it.
    long long latest = 0;
    copyFromLatest(record, creation.company, &latest);
    // Must follow the copy, which can bring both codes and ids: looked up earlier, the ids of the
    // defaults could be paired with copied codes.
    showQualifications(record);
    // Also needs the copied taxation form. A first closing has form 1, so the "L" and the 2 set
    // above are emptied again; with a copied form 3 both remain.
    leaveOutWhatTheTaxationForbids(record);
    return latest;
}

// Fills in only an id that is missing while its code is set, and never replaces one already there.
// A first closing, with the default codes 900 and 309 and no ids, has both looked up.
void ClosingRecordRules::showQualifications(ClosingFields& record) const
{
    // The screen's qualification lists are bound to the ids: a code without its id would show
    // an empty choice over a stored qualification. The id of an official code is the code.
    const bool accountant =
        isNull(record, "id_ecf_cod_qualificacao") && !isNull(record, "ecf_contador_cod_qualif");
    const bool attorney = isNull(record, "id_ecf_proc_cod_qualificacao") &&
                          !isNull(record, "ecf_procurador_cod_qualif");
    if (!accountant && !attorney)
        return;
    // An id that is not wanted sends a null parameter. Its subquery then matches nothing and
    // returns null, so one statement serves either signatory or both.
    const auto code = [&](bool wanted, const char* column) {
        return wanted ? db::Param(std::to_string(integerOf(record, column))) : std::nullopt;
    };
    const db::Result ids = m_connection.exec(
        "select (select q.id_ecf_cod_qualificacao"
        "          from norva_fis.v_ecf_cod_qualificacao q"
        "         where q.codigo = $1::int),"
        "       (select q.id_ecf_cod_qualificacao"
        "          from norva_fis.v_ecf_cod_qualificacao q"
        "         where q.codigo = $2::int)",
        {code(accountant, "ecf_contador_cod_qualif"), code(attorney, "ecf_procurador_cod_qualif")});
    // A code the view does not know leaves the id empty instead of failing.
    if (accountant && !ids.isNull(0, 0))
        record.setValue("id_ecf_cod_qualificacao", db::Value(ids.integer(0, 0)));
    if (attorney && !ids.isNull(0, 1))
        record.setValue("id_ecf_proc_cod_qualificacao", db::Value(ids.integer(0, 1)));
}

void ClosingRecordRules::leaveOutWhatTheTaxationForbids(ClosingFields& record)
{
    // The detail clears these as soon as it shows the closing; made here, they would only make
    // an untouched closing look changed.
    const long long form = integerOf(record, "ecf_forma_tributacao");
    // Only empties fields: when the form allows them, their present values are kept, and nothing
    // is filled in. Both tests use the same form, read once with null as 0.
    if (!presumedProfitBookkeeping(form))
        record.setValue("ecf_tip_esc_pre", db::Value());
    if (!revenueCriterionApplies(form))
        record.setValue("ecf_ind_rec_receita", db::Value());
}

bool ClosingRecordRules::presumedProfitBookkeeping(long long taxationForm)
{
    return taxationForm == 3 || taxationForm == 4 || taxationForm == 5 || taxationForm == 7;
}

// Lists the forms that are excluded, while presumedProfitBookkeeping() lists those that are
// included. From 0 to 9 both are true for 3, 4, 5 and 7 alone, but a form outside that range, such
// as 10, is false there and true here. A new form therefore needs a decision in both.
bool ClosingRecordRules::revenueCriterionApplies(long long taxationForm)
{
    switch (taxationForm) {
    case 0: // none chosen
    case 1:
    case 2:
    case 6:
    case 8:
    case 9:
        return false;
    default:
        return true;
    }
}

// Reads a single row with every column to be taken over. The column names joined into the
// statement come from the constants above; the company is bound as a parameter. Of two closings
// with the same start date the higher id wins.
void ClosingRecordRules::copyFromLatest(ClosingFields& record, int company, long long* latest) const
{
    std::string columns = "c.id_apuracao_contabil, c.ecf_procurador_cod_qualif,"
                          " c.id_ecf_proc_cod_qualificacao";
    for (std::string_view column : kCopied)
        columns += ", c." + std::string(column);
    // The alias gives the computed column its plain name back, which field(column) needs further
    // down.
    for (std::string_view column : kSpecialRegimes)
        columns += ", coalesce(c." + std::string(column) + ", 'N') as " + std::string(column);
    // The latest by start date; a closing without one has no place in time and comes last.
    db::Dataset latestClosing(m_connection, "select " + columns +
                                                "  from norva_fis.apuracao_contabil c"
                                                " where c.codigo_empresa = :codigo_empresa"
                                                " order by c.data_inicial desc nulls last,"
                                                "          c.id_apuracao_contabil desc"
                                                " limit 1");
    latestClosing.setReadOnly(true);
    latestClosing.setParam("codigo_empresa", db::Value(company));
    latestClosing.open();
    if (latestClosing.isEmpty())
        return;
    *latest = latestClosing.field("id_apuracao_contabil").asInteger();
    for (std::string_view column : kCopied)
        record.setValue(column, latestClosing.field(column).value());
    // Code and id are taken together so that they describe the same qualification. When the latest
    // closing has no code, the default 309 stays and showQualifications() finds its id.
    if (const db::Value attorney = latestClosing.field("ecf_procurador_cod_qualif").value();
        !attorney.isNull()) {
        record.setValue("ecf_procurador_cod_qualif", attorney);
        record.setValue("id_ecf_proc_cod_qualificacao",
                        latestClosing.field("id_ecf_proc_cod_qualificacao").value());
    }
    for (std::string_view column : kSpecialRegimes)
        record.setValue(column, latestClosing.field(column).value());
}

// Changes the record even when it ends in a refusal: codes, registrations and the legal
// responsible are written before the first check. A closed record must also pass the declaration
// checks; an open one gets its end date computed instead.
SaveCheck ClosingRecordRules::checkBeforeSave(ClosingFields& record, const SaveInputs& inputs) const
{
    SaveCheck check;
    // The registration is kept or cleared by the qualification being saved, not the one stored.
    takeQualificationCodes(record);
    // A missing code reads 0 and so clears the accountant's registration as well.
    const long long accountant = integerOf(record, "ecf_contador_cod_qualif");
    if (accountant != 900 && accountant != 910)
        clearRegistration(record, "ecf_contador");
    // Without a code the attorney's registration is left as it is, unlike the accountant's.
    if (!isNull(record, "ecf_procurador_cod_qualif")) {
        const long long attorney = integerOf(record, "ecf_procurador_cod_qualif");
        if (attorney != 900 && attorney != 910)
            clearRegistration(record, "ecf_procurador");
    }
    // With no choice given the stored flags stay. With one, both flags are rewritten together, so
    // at most one of them is "S".
    if (inputs.legalResponsible) {
        const LegalResponsible chosen = *inputs.legalResponsible;
        record.setValue("ecf_contador_resp_legal",
                        db::Value(chosen == LegalResponsible::Accountant ? "S" : "N"));
        record.setValue("ecf_procurador_resp_legal",
                        db::Value(chosen == LegalResponsible::Attorney ? "S" : "N"));
    }

    const bool closed = !record.value("data_fechamento").isNull();
    if (closed) {
        // Runs after the adjustments above, so it judges the codes and the legal responsible that
        // are about to be saved.
        check.refusal = checkDeclaration(record);
        if (check.refusal)
            return check;
    }

    const std::optional<db::Date> start = dateOf(record, "data_inicial");
    // Applies to open and closed records alike. The layout version comes last because it costs a
    // query and needs a start date: it is asked only when the reason is empty, the purpose is 1
    // and the start is set.
    if (isNull(record, "codigo_motivo_substituicao") &&
        integerOf(record, "ecd_finalidade_escrituracao") == 1 && start &&
        ecdLayoutVersion(*start) == "7.00") {
        check.refusal =
            refusal(ClosingRefusalReason::SubstitutionReasonMissing, "codigo_motivo_substituicao");
        return check;
    }

    // The end of a closed record is never recomputed, so later changes to its special situation do
    // not move the period. A special date before the start sets a flag in the result but does not
    // refuse the save.
    if (!closed)
        record.setValue("data_final",
                        db::Value(closingEnd(
                            start, static_cast<int>(integerOf(record, "ecf_sit_especial")),
                            dateOf(record, "ecd_data_sit_esp"), &check.specialDateBeforeStart)));

    if (textOf(record, "ecf_ind_pj_hab") == "S") {
        // One regime other than "N" is enough. The question is asked only when ecf_ind_pj_hab is
        // "S"; the regimes are not cleared otherwise.
        bool anyRegime = false;
        for (std::string_view column : kSpecialRegimes)
            anyRegime = anyRegime || textOf(record, column) != "N";
        if (!anyRegime)
            check.refusal = refusal(ClosingRefusalReason::SpecialRegimeMissing, "ecf_ind_pj_hab");
    }
    return check;
}

// The reverse of showQualifications(): the id is what was chosen and the code follows it. Unlike
// there, a code already present is overwritten.
void ClosingRecordRules::takeQualificationCodes(ClosingFields& record) const
{
    struct Chosen
    {
        const char* id;
        const char* code;
    };
    // The order ties three things together: entry i supplies parameter i + 1 and receives result
    // column i. Moving or adding an entry means changing the statement and the loop after it too.
    constexpr Chosen chosen[] = {
        {"id_ecf_cod_qualificacao", "ecf_contador_cod_qualif"},
        {"id_ecf_proc_cod_qualificacao", "ecf_procurador_cod_qualif"},
        {"id_ecd_resp_termo_cod_qualif", "ecd_resp_termo_cod_qualif"},
    };
    std::vector<db::Param> ids;
    bool any = false;
    for (const Chosen& c : chosen) {
        const long long id = integerOf(record, c.id);
        any = any || id > 0;
        // An id that is null, zero or negative is sent as null, and its code is left untouched.
        ids.push_back(id > 0 ? db::Param(std::to_string(id)) : std::nullopt);
    }
    if (!any)
        return;
    const db::Result codes =
        m_connection.exec("select (select q.codigo from norva_fis.v_ecf_cod_qualificacao q"
                          "         where q.id_ecf_cod_qualificacao = $1::bigint),"
                          "       (select q.codigo from norva_fis.v_ecf_cod_qualificacao q"
                          "         where q.id_ecf_cod_qualificacao = $2::bigint),"
                          "       (select q.codigo from norva_fis.v_ecf_cod_qualificacao q"
                          "         where q.id_ecf_cod_qualificacao = $3::bigint)",
                          ids);
    // With only the first and third ids set, only those two codes can be written. An id unknown to
    // the view keeps the old code.
    for (int i = 0; i < 3; ++i)
        if (ids[static_cast<size_t>(i)] && !codes.isNull(0, i))
            record.setValue(chosen[i].code, db::Value(codes.integer(0, i)));
}

// Acts only when the save closes an open record or reopens a closed one; wasClosed is the state
// before the change. The lock lasts until the transaction ends, so the caller must have one open
// and save within it: without one the lock would be gone as soon as its own statement finished.
std::optional<ClosingRefusal> ClosingRecordRules::guardNeighbours(const ClosingFields& record,
                                                                  bool wasClosed) const
{
    const bool closing = !record.value("data_fechamento").isNull();
    if (closing == wasClosed)
        return std::nullopt;
    const int company = static_cast<int>(integerOf(record, "codigo_empresa"));
    const long long id = integerOf(record, "id_apuracao_contabil");
    // Closing one period and reopening its neighbour at the same moment would each pass its
    // check against the other's old state: one at a time per company, each checking what the
    // one before it committed.
    m_connection.exec("select pg_advisory_xact_lock($1::int, $2::int)",
                      {std::to_string(kNeighbourLock), std::to_string(company)});
    // Asked only once the lock is held; an answer obtained earlier could miss what another session
    // committed while this one was waiting.
    const Closings closings(m_connection);
    // Keeps the closed periods free of gaps: 2023 cannot be closed while 2022 is open, and 2022
    // cannot be reopened while 2023 is closed. Closing looks back from the start date, reopening
    // looks forward from the end date.
    if (closing) {
        if (closings.openBefore(company, id, dateOf(record, "data_inicial").value_or(db::Date())))
            return refusal(ClosingRefusalReason::OpenEarlierPeriod);
    } else if (closings.closedAfter(company, id,
                                    dateOf(record, "data_final").value_or(db::Date()))) {
        return refusal(ClosingRefusalReason::ClosedLaterPeriod);
    }
    return std::nullopt;
}

std::optional<ClosingRefusal> ClosingRecordRules::checkBeforeDelete(const ClosingFields& record)
{
    const std::optional<db::Date> closedOn = dateOf(record, "data_fechamento");
    // A date not later than db::Date() counts as not closed, the same as null. The checks before
    // saving differ: there any date that is not null means closed.
    if (closedOn && *closedOn > db::Date())
        return refusal(ClosingRefusalReason::ClosedNotDeletable);
    return std::nullopt;
}

// The database function decides the version, so the layout's dates are not repeated here. Each
// call is a query of its own, with the start passed as ISO text and cast to a date.
std::string ClosingRecordRules::ecdLayoutVersion(const db::Date& start) const
{
    return m_connection
        .exec("select norva_fis.pkg_apuracao_contabil_buscaversaoecd($1::date)", {start.toIso()})
        .text(0, 0);
}

} // namespace norva::domain
