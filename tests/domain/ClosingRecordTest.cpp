/*
 * Tests how a closing's last day is worked out, how a new closing is filled in, how one is checked
 * and completed before saving, when it may be deleted and which ECD layout a date gives. The
 * creation tests depend on rows seeded once for the suite, so the companies and ids there have to
 * agree with the expected values. The save and delete tests start instead from a closed record
 * built in memory and change a few columns of it. In both styles the rules write into a
 * ClosingValues, which is then read back column by column as text.
 */
#include "domain/ClosingRecord.h"

#include "TestDatabase.h"
#include "platform/db/DateTime.h"

#include <functional>
#include <gtest/gtest.h>

namespace norva::domain {
namespace {

using Reason = ClosingRefusalReason;

// The seeding and the rules under test both take their connection from here, so the rules query
// the same test database the rows were inserted into.
db::Connection& db()
{
    return test::TestDatabase::instance().conn();
}

// Turns a column into text so that one table of strings can hold numbers, dates and nulls alike: 0
// reads "0" and a date reads "2021-06-29". A null becomes "<null>", which keeps it distinct from
// an empty string in the comparisons.
std::string text(const ClosingFields& record, std::string_view column)
{
    const db::Value value = record.value(column);
    return value.isNull() ? "<null>" : value.toText();
}

// The end is 31 December of the start's year unless a situation other than 0 comes with a date
// later than the start. Then that date is the end, or the day before it for situation 9:
// 2021-06-30 gives 2021-06-29. A date equal to the start is ignored without raising the flag, and
// with no start the result is 1899-12-31.
TEST(ClosingEnd, IsTheYearsLastDayOrTheSpecialSituationsDate)
{
    const std::optional<db::Date> none;
    const struct
    {
        const char* name;
        std::optional<db::Date> start;
        int situation;
        std::optional<db::Date> special;
        db::Date end;
        // Wider than its name: it is also expected true when a situation is given with no date at
        // all. A date given with situation 0 leaves it false.
        bool specialBeforeStart;
    } cases[] = {
        {"no special situation", db::Date(2021, 3, 15), 0, none, db::Date(2021, 12, 31), false},
        {"a date without a situation", db::Date(2021, 3, 15), 0, db::Date(2021, 6, 30),
         db::Date(2021, 12, 31), false},
        {"situation 9 ends the day before", db::Date(2021, 1, 1), 9, db::Date(2021, 6, 30),
         db::Date(2021, 6, 29), false},
        {"situation 5 ends on its date", db::Date(2021, 1, 1), 5, db::Date(2021, 6, 30),
         db::Date(2021, 6, 30), false},
        {"a date on the start", db::Date(2021, 1, 1), 5, db::Date(2021, 1, 1),
         db::Date(2021, 12, 31), false},
        {"a date before the start", db::Date(2021, 3, 1), 3, db::Date(2021, 2, 1),
         db::Date(2021, 12, 31), true},
        {"a situation without its date", db::Date(2021, 3, 1), 3, none, db::Date(2021, 12, 31),
         true},
        {"no start", none, 0, none, db::Date(1899, 12, 31), false},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected flag, so the row passes only if closingEnd writes
        // the flag. Starting from false would hide a call that never sets it.
        bool before = !c.specialBeforeStart;
        EXPECT_EQ(closingEnd(c.start, c.situation, c.special, &before), c.end) << c.name;
        EXPECT_EQ(before, c.specialBeforeStart) << c.name;
    }
}

// Company 30 has no closing; company 31 has the closing 50 starting in 2022 and the closing 60,
// made later with a higher id, starting in 2021; company 32's latest closing names the
// attorney's qualification; company 33's closing is of presumed profit.
class ClosingRecordTest : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, so the rows are shared by its tests. A test
    // that changed them would affect the ones that run after it.
    static void SetUpTestSuite()
    {
        // Closings 50 and 60 differ in nearly every column, so a copy taken from the wrong one
        // shows up at once. The nulls in 50 (attorney's qualification, ecf_mes_bal_red, ind_repes)
        // are deliberate test data: they show which nulls are copied and which give way to a
        // default. The ids are explicit because create returns the id it copied from and the tests
        // compare it.
        db().exec(R"SQL(
insert into norva_fis.empresa (codigo_empresa, razao_social) values
    (30, 'Sem apurações'), (31, 'Duas apurações'), (32, 'Procurador'), (33, 'Presumido');
insert into norva_fis.apuracao_contabil (id_apuracao_contabil, codigo_empresa, data_inicial,
    data_final, ecf_contador_nome, ecf_contador_cnpj_cpf, ecf_contador_crc, ecf_contador_crc_uf,
    ecf_contador_email, ecf_procurador_nome, ecf_procurador_cod_qualif, ecf_procurador_fone,
    ecf_forma_apuracao, ecf_mes_bal_red, ecf_dif_fcont, ecf_ind_qte_scp, ecf_ind_pj_hab,
    ecf_ind_cap_inf, ecf_ind_luc_exp, ind_recap, ind_repes, ecd_finalidade_escrituracao,
    ecf_num_rec, escrituracao_consolidada, ecf_sit_especial)
values
    (50, 31, '2022-01-01', '2022-12-31', 'Contadora 50', '11122233344', 'CRC-50', 'SP',
     'c50@x.br', 'Procurador 50', null, '1150', 'T', null, 'S', 2, 'S', 'S', 'S', 'S', null, 1,
     'REC-50', 1, 3),
    (60, 31, '2021-01-01', '2021-12-31', 'Contadora 60', '99988877766', 'CRC-60', 'RJ',
     'c60@x.br', 'Procurador 60', 203, '1160', 'A', 'B', 'N', 0, 'N', 'N', 'N', 'N', 'N', 0,
     'REC-60', 0, 0),
    (70, 32, '2022-01-01', '2022-12-31', null, null, null, null, null, null, 203, null, 'A',
     'E', null, null, 'N', 'N', 'N', 'N', 'N', 0, null, 0, 0);
update norva_fis.apuracao_contabil set ecf_contador_cod_qualif = 205,
       id_ecf_cod_qualificacao = 205
 where id_apuracao_contabil = 50;
insert into norva_fis.apuracao_contabil (id_apuracao_contabil, codigo_empresa, data_inicial,
    data_final, ecf_forma_tributacao)
values (80, 33, '2022-01-01', '2022-12-31', 5);
)SQL");
    }

    // The id is derived from the company, so company 30 creates 930 and company 31 creates 931,
    // clear of the seeded ids 50 to 80. The expected tables repeat these ids, the date and the
    // user, so a change here has to be made there too.
    static ClosingCreation creation(int company)
    {
        return ClosingCreation{.id = 900 + company,
                               .company = company,
                               .creationDate = db::Date(2024, 5, 6),
                               .user = "ana"};
    }
};

TEST_F(ClosingRecordTest, AFirstClosingGetsTheStampsAndTheDefaultsOnly)
{
    ClosingValues record;
    // A result of 0 means there was no earlier closing to copy from. Company 30 has none, so the
    // values below come from the creation data and the defaults alone.
    EXPECT_EQ(ClosingRecordRules(db()).create(record, creation(30)), 0);

    const std::pair<const char*, const char*> expected[] = {
        {"id_apuracao_contabil", "930"},
        {"codigo_empresa", "30"},
        {"data_criacao", "2024-05-06"},
        {"usuario_criacao", "ana"},
        {"ecf_retificadora", "N"},
        {"ecf_ecd_tipo", "0"},
        {"ecf_sit_especial", "0"},
        {"ecf_ind_sit_ini_per", "0"},
        {"ecf_opt_refis", "N"},
        {"ecf_opt_paes", "N"},
        {"ecf_contador_cod_qualif", "900"},
        {"ecf_procurador_cod_qualif", "309"},
        {"ecf_forma_tributacao", "1"},
        {"ecf_forma_apuracao", "A"},
        {"ecf_cod_qualif_pj", "01"},
        {"ecf_forma_trib_per", "R"},
        {"ecf_mes_bal_red", "E"},
        {"ecf_opt_ext_rtt", "N"},
        {"ecf_ind_aliq_csll", "N"},
        {"ecf_ind_adm_fun_clu", "N"},
        {"ecf_ind_cap_inf", "N"},
        {"ecf_ind_polo_am", "N"},
        {"ecf_ind_luc_exp", "N"},
        {"ecf_ind_pj_hab", "N"},
        {"ecf_ind_area_com", "N"},
        {"ecf_ind_aval_estoq", "1"},
        {"ecd_finalidade_escrituracao", "0"},
        {"escrituracao_consolidada", "0"},
        {"indicador_mudanca_plano_contas", "0"},
        {"indicador_modalidade_ecd", "0"},
        {"ind_repes", "N"},
        {"ind_outros", "N"},
        // The qualification lists show the default qualifications.
        {"id_ecf_cod_qualificacao", "900"},
        {"id_ecf_proc_cod_qualificacao", "309"},
        // Real profit has no bookkeeping type or revenue criterion of presumed profit: the
        // detail would clear them as it shows the closing.
        {"ecf_tip_esc_pre", "<null>"},
        {"ecf_ind_rec_receita", "<null>"},
        // The period is the user's to type; the rest starts empty.
        {"data_inicial", "<null>"},
        {"data_final", "<null>"},
        {"ecf_pat_reman_cis", "<null>"},
        {"ecf_dif_fcont", "<null>"},
        {"codigo_plano_referencial", "<null>"},
    };
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, and the column name in the
    // message tells which default is wrong.
    for (const auto& [column, value] : expected)
        EXPECT_EQ(text(record, column), value) << column;
}

TEST_F(ClosingRecordTest, ALaterClosingCopiesTheLatestStartingOneButNotItsNamesOrItsEcd)
{
    ClosingValues record;
    // 50 is the answer although 60 has the higher id, because 50 starts in 2022 and 60 in 2021.
    // Choosing the source by id would return 60 here.
    EXPECT_EQ(ClosingRecordRules(db()).create(record, creation(31)), 50);

    // Nulls in the source do not all behave alike. The null ecf_mes_bal_red of 50 replaces the
    // default "E", while its null ind_repes and null attorney's qualification leave the defaults
    // "N" and "309". Columns that are not copied also end at their default, where they have one:
    // ecf_ind_cap_inf is "S" in 50 but "N" here.
    const std::pair<const char*, const char*> expected[] = {
        // copied from 50, nulls included
        {"ecf_contador_crc", "CRC-50"},
        {"ecf_contador_email", "c50@x.br"},
        {"ecf_procurador_fone", "1150"},
        {"ecf_forma_apuracao", "T"},
        {"ecf_mes_bal_red", "<null>"},
        {"ecf_dif_fcont", "S"},
        {"ecf_ind_qte_scp", "2"},
        {"ecf_ind_pj_hab", "S"},
        {"ind_recap", "S"},
        {"ind_repes", "N"},
        {"escrituracao_consolidada", "1"},
        {"ecf_sit_especial", "3"},
        // a null attorney's qualification keeps the default; the lists show both
        {"ecf_procurador_cod_qualif", "309"},
        {"id_ecf_proc_cod_qualificacao", "309"},
        {"ecf_contador_cod_qualif", "205"},
        {"id_ecf_cod_qualificacao", "205"},
        // not copied
        {"ecf_contador_nome", "<null>"},
        {"ecf_contador_cnpj_cpf", "<null>"},
        {"ecf_contador_crc_uf", "<null>"},
        {"ecf_procurador_nome", "<null>"},
        {"ecf_ind_cap_inf", "N"},
        {"ecf_ind_luc_exp", "N"},
        {"ecd_finalidade_escrituracao", "0"},
        {"ecf_num_rec", "<null>"},
        {"data_inicial", "<null>"},
        {"id_apuracao_contabil", "931"},
    };
    for (const auto& [column, value] : expected)
        EXPECT_EQ(text(record, column), value) << column;

    // The counterpart of the null qualification above: closing 70 holds 203 for the attorney, so
    // 203 replaces the default 309, and the id_ column used by the list has to follow it.
    ClosingValues withAttorney;
    EXPECT_EQ(ClosingRecordRules(db()).create(withAttorney, creation(32)), 70);
    EXPECT_EQ(text(withAttorney, "ecf_procurador_cod_qualif"), "203");
    EXPECT_EQ(text(withAttorney, "id_ecf_proc_cod_qualificacao"), "203");
    // Creating a closing does not decide who is legally responsible, so the flag stays null until
    // a save sets it.
    EXPECT_EQ(text(withAttorney, "ecf_contador_resp_legal"), "<null>");

    // Presumed profit keeps the bookkeeping type and the revenue criterion it starts with.
    ClosingValues presumed;
    // Tax form 5 is copied from closing 80 over the default 1. With it the two columns below hold
    // "L" and "2", whereas the first closing, with tax form 1, has both null.
    EXPECT_EQ(ClosingRecordRules(db()).create(presumed, creation(33)), 80);
    EXPECT_EQ(text(presumed, "ecf_forma_tributacao"), "5");
    EXPECT_EQ(text(presumed, "ecf_tip_esc_pre"), "L");
    EXPECT_EQ(text(presumed, "ecf_ind_rec_receita"), "2");
}

// A closed closing that every rule accepts: annual, real profit, gross-revenue estimate, the
// accountant (900, registered) as the legal responsible, an original ECD of 2022.
ClosingValues acceptedClosedClosing()
{
    ClosingValues record;
    // The filled data_fechamento is what makes the record closed; tests reopen it by setting that
    // column to null. All three registration columns of the accountant are filled, because
    // qualification 900 needs each of them in a closed closing.
    const std::pair<const char*, db::Value> values[] = {
        {"id_apuracao_contabil", 1},
        {"codigo_empresa", 30},
        {"data_inicial", db::Date(2022, 1, 1)},
        {"data_final", db::Date(2022, 12, 31)},
        {"data_fechamento", db::DateTime(db::Date(2023, 3, 1))},
        {"usuario_fechamento", "ana"},
        {"ecf_sit_especial", 0},
        {"ecf_forma_apuracao", "A"},
        {"ecf_forma_trib_per", "R"},
        {"ecf_mes_bal_red", "E"},
        {"ecf_contador_cod_qualif", 900},
        {"ecf_contador_crc", "1SP123"},
        {"ecf_contador_crc_uf", "SP"},
        {"ecf_contador_crc_data", db::Date(2025, 1, 1)},
        {"ecf_procurador_cod_qualif", 309},
        {"ecd_finalidade_escrituracao", 0},
        {"ecf_ind_pj_hab", "N"},
    };
    for (const auto& [column, value] : values)
        record.setValue(column, value);
    // With every regime at "N", changing only ecf_ind_pj_hab to "S" is enough to provoke
    // SpecialRegimeMissing, and setting one regime to "S" is enough to satisfy it.
    for (const char* regime : {"ind_repes", "ind_recap", "ind_padis", "ind_reidi", "ind_recine",
                               "ind_retid", "ind_outros"})
        record.setValue(regime, "N");
    return record;
}

// Each row makes a small change to a record that would be accepted, so the refusal can be put down
// to that change. The "accepted" row, which changes nothing, guards this: if it fails, the other
// rows prove little.
TEST_F(ClosingRecordTest, EachSaveRuleRefusesWithItsReasonAndTakesTheUserToItsColumn)
{
    using Change = std::function<void(ClosingValues&)>;
    // The lambda captures by copy because it runs later, in the loop, after the arguments of set
    // are gone. The column is kept as a bare pointer, which holds only because the callers pass
    // string literals.
    auto set = [](const char* column, db::Value value) -> Change {
        return [column, value](ClosingValues& r) { r.setValue(column, value); };
    };
    // Applies a and then b, so b wins if both set the same column. Calls are nested to combine
    // three or more changes.
    auto both = [](Change a, Change b) -> Change {
        return [a, b](ClosingValues& r) {
            a(r);
            b(r);
        };
    };
    // Reopens the closing. Some rules hold only for a closed one: a missing legal responsible is
    // accepted while open. The special regimes and the substitution reason are checked on open
    // ones as well.
    const Change open = set("data_fechamento", db::Value());
    // Purpose 1 turns the ECD from an original into a substitute, which brings in the rules on the
    // term's responsible and the substitution reason.
    const Change substitute = set("ecd_finalidade_escrituracao", 1);
    const std::optional<ClosingRefusal> accepted;
    // The column is where the user is taken to correct the value. It stays empty for a refusal
    // that belongs to no single column, as with NoLegalResponsible.
    auto refused = [](Reason reason, const char* column = "") {
        return std::optional<ClosingRefusal>(ClosingRefusal{reason, column});
    };
    // The estimate rows show that "P" refuses "E" and takes "0", while "R" takes both but not "X";
    // a blank " " counts as missing. Qualification 910 is treated differently by role: the
    // accountant may lack a registration number, the term's responsible may not. The substitution
    // reason depends on the start date: 2018-01-01 falls in layout 7.00 and needs one, 2019-01-01
    // falls in 8.00 and does not.
    const struct
    {
        const char* name;
        Change change;
        // Handed to the check beside the record, not as a column of it, because it stands for the
        // choice made on the screen.
        LegalResponsible legal;
        std::optional<ClosingRefusal> expected;
    } cases[] = {
        {"accepted", [](ClosingValues&) {}, LegalResponsible::Accountant, accepted},
        {"annual without estimate", set("ecf_mes_bal_red", db::Value()),
         LegalResponsible::Accountant, refused(Reason::MonthlyEstimateMissing, "ecf_mes_bal_red")},
        {"annual with a blank estimate", set("ecf_mes_bal_red", " "), LegalResponsible::Accountant,
         refused(Reason::MonthlyEstimateMissing, "ecf_mes_bal_red")},
        {"quarterly with estimate", set("ecf_forma_apuracao", "T"), LegalResponsible::Accountant,
         refused(Reason::MonthlyEstimateWithQuarterly, "ecf_mes_bal_red")},
        {"quarterly without estimate",
         both(set("ecf_forma_apuracao", "T"), set("ecf_mes_bal_red", db::Value())),
         LegalResponsible::Accountant, accepted},
        {"presumed profit not outside the period", set("ecf_forma_trib_per", "P"),
         LegalResponsible::Accountant,
         refused(Reason::MonthlyEstimateMustBeOutside, "ecf_mes_bal_red")},
        {"presumed profit outside the period",
         both(set("ecf_forma_trib_per", "P"), set("ecf_mes_bal_red", "0")),
         LegalResponsible::Accountant, accepted},
        {"real profit with an unknown estimate", set("ecf_mes_bal_red", "X"),
         LegalResponsible::Accountant, refused(Reason::MonthlyEstimateInvalid, "ecf_mes_bal_red")},
        {"real profit outside the period", set("ecf_mes_bal_red", "0"),
         LegalResponsible::Accountant, accepted},
        {"estimate by balance", both(set("ecf_forma_trib_per", "E"), set("ecf_mes_bal_red", "B")),
         LegalResponsible::Accountant, accepted},
        {"no legal responsible", [](ClosingValues&) {}, LegalResponsible::None,
         refused(Reason::NoLegalResponsible)},
        {"no legal responsible while open", open, LegalResponsible::None, accepted},
        {"attorney as legal responsible", [](ClosingValues&) {}, LegalResponsible::Attorney,
         accepted},
        {"accountant attorney without state",
         both(set("ecf_procurador_cod_qualif", 900),
              both(set("ecf_procurador_crc", "2RJ1"),
                   set("ecf_procurador_crc_data", db::Date(2025, 1, 1)))),
         LegalResponsible::Accountant,
         refused(Reason::AccountantWithoutRegistration, "ecf_procurador_crc_uf")},
        {"accountant without validity", set("ecf_contador_crc_data", db::Value()),
         LegalResponsible::Accountant,
         refused(Reason::AccountantWithoutRegistration, "ecf_contador_crc_data")},
        {"accountant without registration", set("ecf_contador_crc", db::Value()),
         LegalResponsible::Accountant,
         refused(Reason::AccountantWithoutRegistration, "ecf_contador_crc")},
        {"term accountant 910 without registration required",
         both(set("ecf_contador_cod_qualif", 910), set("ecf_contador_crc", db::Value())),
         LegalResponsible::Accountant, accepted},
        {"substitute without the term's qualification", substitute, LegalResponsible::Accountant,
         refused(Reason::TermResponsibleUnqualified, "id_ecd_resp_termo_cod_qualif")},
        {"substitute with a 910 term responsible without registration",
         both(substitute, set("ecd_resp_termo_cod_qualif", 910)), LegalResponsible::Accountant,
         refused(Reason::TermResponsibleWithoutRegistration, "ecd_resp_termo_crc")},
        {"substitute with a 920 term responsible",
         both(substitute, set("ecd_resp_termo_cod_qualif", 920)), LegalResponsible::Accountant,
         accepted},
        {"substitute of layout 7.00 without reason, open",
         both(open, both(substitute, set("data_inicial", db::Date(2018, 1, 1)))),
         LegalResponsible::Accountant,
         refused(Reason::SubstitutionReasonMissing, "codigo_motivo_substituicao")},
        {"substitute of layout 7.00 with its reason, open",
         both(open, both(substitute, both(set("data_inicial", db::Date(2018, 1, 1)),
                                          set("codigo_motivo_substituicao", "001")))),
         LegalResponsible::Accountant, accepted},
        {"substitute of layout 8.00 without reason, open",
         both(open, both(substitute, set("data_inicial", db::Date(2019, 1, 1)))),
         LegalResponsible::Accountant, accepted},
        {"special regimes without any", set("ecf_ind_pj_hab", "S"), LegalResponsible::Accountant,
         refused(Reason::SpecialRegimeMissing, "ecf_ind_pj_hab")},
        {"special regimes with another one",
         both(set("ecf_ind_pj_hab", "S"), set("ind_outros", "S")), LegalResponsible::Accountant,
         accepted},
        {"special regimes without any, open", both(open, set("ecf_ind_pj_hab", "S")),
         LegalResponsible::Accountant, refused(Reason::SpecialRegimeMissing, "ecf_ind_pj_hab")},
    };
    for (const auto& c : cases) {
        // Built anew for each row, since both the row's change and checkBeforeSave itself write
        // into the record; a shared one would carry values over to the next row.
        ClosingValues record = acceptedClosedClosing();
        c.change(record);
        const SaveCheck check = ClosingRecordRules(db()).checkBeforeSave(
            record, SaveInputs{.legalResponsible = c.legal});
        // Compares the whole optional, so a right reason with the wrong column fails too, and so
        // does a refusal where none is expected.
        EXPECT_EQ(check.refusal, c.expected) << c.name;
    }
}

// checkBeforeSave does more than judge: it also writes derived columns into the record passed to
// it. A caller therefore has to store the record as it stands after the call, not a copy taken
// before.
TEST_F(ClosingRecordTest, SavingCompletesTheRecordBeforeItIsStored)
{
    const ClosingRecordRules rules(db());

    // A signatory that is no accountant keeps no registration; a 910 keeps it.
    ClosingValues director = acceptedClosedClosing();
    director.setValue("ecf_contador_cod_qualif", 203);
    director.setValue("ecf_procurador_cod_qualif", 910);
    director.setValue("ecf_procurador_crc", "9XX");
    // The result is not looked at because only the written columns matter here. The single choice
    // of Attorney becomes a pair of flags, "S" for the attorney and "N" for the accountant, so
    // both have to be written together.
    rules.checkBeforeSave(director, SaveInputs{.legalResponsible = LegalResponsible::Attorney});
    EXPECT_EQ(text(director, "ecf_contador_crc"), "<null>");
    EXPECT_EQ(text(director, "ecf_contador_crc_uf"), "<null>");
    EXPECT_EQ(text(director, "ecf_contador_crc_data"), "<null>");
    EXPECT_EQ(text(director, "ecf_procurador_crc"), "9XX");
    EXPECT_EQ(text(director, "ecf_contador_resp_legal"), "N");
    EXPECT_EQ(text(director, "ecf_procurador_resp_legal"), "S");

    // Without a screen offering the choice the stored flags stay; the chosen qualifications
    // give their codes.
    ClosingValues open = acceptedClosedClosing();
    // The last day is recalculated only while the closing is open, so the expected data_final
    // further down depends on this line.
    open.setValue("data_fechamento", db::Value());
    open.setValue("ecf_contador_resp_legal", "S");
    open.setValue("ecf_procurador_resp_legal", "N");
    // The id_ column carries the choice from the list and wins over the stored code: 205 replaces
    // the 900 of the base record. The attorney's id_ column is left unset, so that code stays 309.
    open.setValue("id_ecf_cod_qualificacao", 205);
    open.setValue("id_ecd_resp_termo_cod_qualif", 910);
    open.setValue("data_inicial", db::Date(2021, 3, 15));
    open.setValue("ecf_sit_especial", 9);
    open.setValue("ecd_data_sit_esp", db::Date(2021, 6, 30));
    const SaveCheck check = rules.checkBeforeSave(open, SaveInputs{});
    EXPECT_FALSE(check.refusal);
    EXPECT_FALSE(check.specialDateBeforeStart);
    EXPECT_EQ(text(open, "ecf_contador_resp_legal"), "S");
    EXPECT_EQ(text(open, "ecf_procurador_resp_legal"), "N");
    EXPECT_EQ(text(open, "ecf_contador_cod_qualif"), "205");
    EXPECT_EQ(text(open, "ecf_procurador_cod_qualif"), "309");
    EXPECT_EQ(text(open, "ecd_resp_termo_cod_qualif"), "910");
    // The start is 2021-03-15 and situation 9 is dated 2021-06-30, so the end is the day before.
    // It replaces the 2022-12-31 that the base record brought along.
    EXPECT_EQ(text(open, "data_final"), "2021-06-29");

    // A closed closing keeps its last day; a special date before the start is told.
    ClosingValues closed = acceptedClosedClosing();
    // The two dates are chosen so that a recalculation would be noticed: a start of 2022-03-01
    // without a special situation would give 2022-12-31, not the stored 2022-09-30.
    closed.setValue("data_inicial", db::Date(2022, 3, 1));
    closed.setValue("data_final", db::Date(2022, 9, 30));
    rules.checkBeforeSave(closed, SaveInputs{.legalResponsible = LegalResponsible::Accountant});
    EXPECT_EQ(text(closed, "data_final"), "2022-09-30");
    // The special date 2021-12-01 lies before the start 2022-01-01, so it is reported through the
    // flag and the end falls back to the last day of the start's year.
    ClosingValues early = acceptedClosedClosing();
    early.setValue("data_fechamento", db::Value());
    early.setValue("ecf_sit_especial", 3);
    early.setValue("ecd_data_sit_esp", db::Date(2021, 12, 1));
    EXPECT_TRUE(rules.checkBeforeSave(early, SaveInputs{}).specialDateBeforeStart);
    EXPECT_EQ(text(early, "data_final"), "2022-12-31");
}

// The registration of a signatory follows the qualification chosen in this save: typed for a
// newly chosen accountant it stays, and it goes for one no longer an accountant.
TEST_F(ClosingRecordTest, TheRegistrationFollowsTheQualificationBeingSaved)
{
    const ClosingRecordRules rules(db());
    ClosingValues record = acceptedClosedClosing();
    // The base record still stores 900 for the accountant and 309 for the attorney, and these two
    // lines choose the reverse roles. The codes have to be taken from the id_ columns before
    // registrations are cleared; judged by the old codes, the attorney's typed registration would
    // be lost and the accountant's would stay.
    record.setValue("id_ecf_cod_qualificacao", 203);
    record.setValue("id_ecf_proc_cod_qualificacao", 900);
    record.setValue("ecf_procurador_crc", "1SP999");
    record.setValue("ecf_procurador_crc_uf", "RJ");
    record.setValue("ecf_procurador_crc_data", db::Date(2026, 6, 30));
    const SaveCheck check =
        rules.checkBeforeSave(record, SaveInputs{.legalResponsible = LegalResponsible::Attorney});
    // Acceptance also depends on that order: the record is closed and the attorney is now a 900,
    // so number, state and validity must all still be there when the registration is checked.
    EXPECT_FALSE(check.refusal);
    EXPECT_EQ(text(record, "ecf_procurador_cod_qualif"), "900");
    EXPECT_EQ(text(record, "ecf_procurador_crc"), "1SP999");
    EXPECT_EQ(text(record, "ecf_procurador_crc_uf"), "RJ");
    EXPECT_EQ(text(record, "ecf_procurador_crc_data"), "2026-06-30");
    EXPECT_EQ(text(record, "ecf_contador_cod_qualif"), "203");
    EXPECT_EQ(text(record, "ecf_contador_crc"), "<null>");
    EXPECT_EQ(text(record, "ecf_contador_crc_uf"), "<null>");
}

// The check is static and needs no connection, as it decides from the record alone. Both records
// are the same but for the closing date, so that date is what makes the difference.
TEST_F(ClosingRecordTest, OnlyAnOpenClosingMayBeDeleted)
{
    ClosingValues closed = acceptedClosedClosing();
    const ClosingRefusal refused{Reason::ClosedNotDeletable, ""};
    EXPECT_EQ(ClosingRecordRules::checkBeforeDelete(closed), refused);
    ClosingValues open = acceptedClosedClosing();
    open.setValue("data_fechamento", db::Value());
    EXPECT_FALSE(ClosingRecordRules::checkBeforeDelete(open));
}

// The version follows from the date given: one in 2018 gives 7.00 and one in 2022 gives 9.00. The
// save cases on the substitution reason rely on the same mapping, so a change in the calendar can
// alter their outcome as well.
TEST_F(ClosingRecordTest, TheEcdLayoutComesFromTheSuitesCalendar)
{
    const ClosingRecordRules rules(db());
    EXPECT_EQ(rules.ecdLayoutVersion(db::Date(2018, 6, 1)), "7.00");
    EXPECT_EQ(rules.ecdLayoutVersion(db::Date(2022, 1, 1)), "9.00");
}

} // namespace
} // namespace norva::domain
