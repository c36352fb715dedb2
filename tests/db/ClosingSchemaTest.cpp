/*
 * Runs GoogleTest checks of the PostgreSQL tables and views behind an accounting closing,
 * comparing them with reference files in the checkout and with outcomes written into the tests.
 * The code-list test walks a static table of views, reads each view, then looks up the matching
 * register and field in the ECF layout CSV and compares codes and wording. The other tests create
 * a closing through a helper that first makes sure its company exists, then pass the returned id
 * into updates, deletes and reads. Statements expected to be refused go through a helper that
 * turns the database error into its SQLSTATE, so the outcome can be compared as text. The tests
 * share the one connection of TestDatabase, so a refused statement must leave it usable for the
 * next.
 */
#include "TestDatabase.h"
#include "platform/db/DatabaseError.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

using norva::db::Connection;
using norva::db::DatabaseError;
using norva::test::TestDatabase;

namespace {

// The official layout tables the SPED writers are checked against, and the table rows of the
// ECD manual (every line of its text that opens with a three-digit code).
std::filesystem::path referenceFile(const std::string& name)
{
    // The checkout's own copies: the build may name this file by a relative path.
    const std::filesystem::path checkout(NORVA_SOURCE_DIR);
    // The extension alone picks the folder: a .csv comes from the writers' own layout directory,
    // and other names come from the test fixtures.
    if (name.ends_with(".csv"))
        return checkout / "src/sped/layouts" / name;
    return checkout / "tests/fixtures/reference" / name;
}

// Makes texts comparable whatever their line breaks and padding. Leading whitespace is dropped, an
// inner run becomes one space, and a trailing run also leaves one space: "  a \t b " gives "a b ".
std::string collapseSpaces(const std::string& text)
{
    std::string out;
    bool space = false;
    for (char ch : text) {
        const bool isSpace = ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
        // The out.empty() test is what drops leading whitespace; the previous character's state
        // keeps a run from adding a second space.
        if (isSpace && !space && !out.empty())
            out += ' ';
        else if (!isSpace)
            out += ch;
        space = isSpace;
    }
    return out;
}

// Splits one CSV record, so a record has to fit on one line: the quote state starts afresh on each
// call. The line "a,""b""",c gives two fields, a,"b" and c.
std::vector<std::string> csvFields(const std::string& line)
{
    // Starting with one empty field gives fields.back() something to append to, and makes an empty
    // line yield one empty field.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char ch = line[i];
        // A doubled quote inside quotes stands for one literal quote. This has to be tested before
        // the plain quote below, which would otherwise close and reopen the quoted part and lose
        // the character.
        if (quoted && ch == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (ch == '"') {
            quoted = !quoted;
        } else if (ch == ',' && !quoted) {
            // Opening the next field at the comma, not at its first character, keeps empty fields
            // in place, so column numbers stay right.
            fields.emplace_back();
        } else {
            fields.back() += ch;
        }
    }
    return fields;
}

struct LayoutField
{
    // A set, so the order in which the layout writes the values plays no part in comparisons.
    std::set<std::string> values; // from "['0', '1']"
    std::string description;
};

// A field of the ECF layout 9 table: register, index, code, type, required, values, ..., desc.
LayoutField ecfLayoutField(const std::string& reg, const std::string& code)
{
    // The table is opened and scanned again on each call. If it cannot be opened the loop never
    // runs, and the failure reported is the same "not found" one.
    std::ifstream in(referenceFile("ecf-layout9-fields.csv"));
    std::string line;
    while (std::getline(in, line)) {
        const auto f = csvFields(line);
        // The size test must come first: column 12 is read below, so a record needs at least 13
        // fields. The first record matching both register and code wins.
        if (f.size() < 13 || f[0] != reg || f[2] != code)
            continue;
        LayoutField field;
        // The iterator keeps a pointer to the regex, so the regex must outlive the loop; being
        // static it is also compiled just once. Group 1 is the text between the quotes: ['0', '1']
        // inserts 0 and 1.
        static const std::regex item("'([^']*)'");
        for (std::sregex_iterator it(f[5].begin(), f[5].end(), item), end; it != end; ++it)
            field.values.insert((*it)[1]);
        field.description = collapseSpaces(f[12]);
        return field;
    }
    // ADD_FAILURE marks the test as failed but does not stop it, so the caller goes on with an
    // empty field.
    ADD_FAILURE() << "field " << reg << "." << code << " not found in the ECF layout table";
    return {};
}

// Ties one database view to the layout field it must agree with. The view and column names are
// spliced into SQL text, so they have to be plain identifiers.
struct CodeList
{
    const char* view;
    std::vector<std::string> codes; // official order
    const char* layoutRegister;     // ECF layout field the codes fill
    const char* layoutField;
    const char* currentWording; // column holding the wording of the current layout
    // Codes whose wording is not searched for in the layout description. They must still appear
    // among the layout's values and have a description in the view.
    std::set<std::string> codesTheLayoutTextOmits;
};

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid.
const std::vector<CodeList>& officialCodeLists()
{
    static const std::vector<CodeList> lists = {
        {"v_ecf_ind_situacao_especial",
         {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"},
         "0000",
         "SIT_ESPECIAL",
         "descricao_versao_0007",
         {}},
        {"v_ecf_ind_inicio_periodo",
         {"0", "1", "2", "3", "4"},
         "0000",
         "IND_SIT_INI_PER",
         "descricao_versao_0007",
         {}},
        {"v_ecf_ind_tipo_ecf", {"0", "1", "2"}, "0000", "TIP_ECF", "descricao", {}},
        {"v_ecf_forma_tributacao",
         {"1", "2", "3", "4", "5", "6", "7", "8", "9"},
         "0010",
         "FORMA_TRIB",
         "descricao",
         {"6", "7", "8", "9"}},
        {"v_ecf_forma_tributacao_periodo",
         {"0", "R", "P", "A", "E"},
         "0010",
         "FORMA_TRIB_PER",
         "descricao",
         {}},
        {"v_ecf_qualificacao_pj", {"01", "02", "03"}, "0010", "COD_QUALIF_PJ", "descricao", {}},
        {"v_ecf_forma_apur_estima_mensal", {"0", "E", "B"}, "0010", "MES_BAL_RED", "descricao", {}},
        {"v_ecf_escrituracao", {"C", "L"}, "0010", "TIP_ESC_PRE", "descricao", {}},
        {"v_ecf_avaliacao_estoque",
         {"1", "2", "3", "4", "5", "6", "7", "8"},
         "L200",
         "IND_AVAL_ESTOQ",
         "descricao",
         {}},
        {"v_ecf_ind_rec_receita", {"1", "2"}, "0010", "IND_REC_RECEITA", "descricao", {}},
    };
    return lists;
}

// May be called repeatedly for one company: a second insert is skipped by the conflict clause,
// which lets a test create several closings for the same company.
void ensureCompany(Connection& c, int company)
{
    c.exec("insert into norva_fis.empresa (codigo_empresa, razao_social) values ($1, 'Empresa de "
           "teste') "
           "on conflict do nothing",
           {std::to_string(company)});
}

// Inserts a closing that names nothing but its company, leaving the other columns to the table's
// defaults. The company has to exist first because of the foreign key. The id comes back as text,
// ready to be bound as a parameter.
std::string newClosing(Connection& c, int company)
{
    ensureCompany(c, company);
    return c
        .exec("insert into norva_fis.apuracao_contabil (codigo_empresa) values ($1) "
              "returning id_apuracao_contabil",
              {std::to_string(company)})
        .text(0, 0);
}

// Gives the five-character SQLSTATE of a refused statement, or "accepted", which no SQLSTATE can
// equal. Affected rows are not looked at, so an update matching no row also counts as accepted.
// Exceptions other than DatabaseError pass through and fail the test.
std::string sqlStateOf(Connection& c, const std::string& sql,
                       const std::vector<norva::db::Param>& params)
{
    try {
        c.exec(sql, params);
    } catch (const DatabaseError& e) {
        return e.sqlState();
    }
    return "accepted";
}

} // namespace

TEST(ClosingSchema, everyCodeViewHoldsExactlyTheOfficialCodesWithTheirLayoutWording)
{
    Connection& c = TestDatabase::instance().conn();
    for (const CodeList& list : officialCodeLists()) {
        SCOPED_TRACE(list.view);
        // The cast to text lets numeric and letter codes go through the same comparison. There is
        // no order by, so the order checked below is the one the view itself delivers.
        auto rows = c.exec(std::string("select codigo::text, ") + list.currentWording +
                           " from norva_fis." + list.view);
        std::vector<std::string> codes;
        for (int r = 0; r < rows.rows(); ++r)
            codes.push_back(rows.text(r, 0));
        // Comparing vectors checks order, count and duplicates together; the set comparison below
        // would miss a repeated code.
        EXPECT_EQ(codes, list.codes);

        const LayoutField field = ecfLayoutField(list.layoutRegister, list.layoutField);
        EXPECT_EQ(std::set<std::string>(codes.begin(), codes.end()), field.values);
        for (int r = 0; r < rows.rows(); ++r) {
            const std::string description = rows.text(r, 1);
            // This check is needed beside the search below, because searching for an empty string
            // succeeds at position 0 and would let a missing wording pass.
            EXPECT_FALSE(description.empty()) << rows.text(r, 0);
            if (!list.codesTheLayoutTextOmits.contains(rows.text(r, 0))) {
                // The layout describes all codes of a field in one text, so each wording is
                // searched for as a part of it, with whitespace evened out on both sides.
                EXPECT_NE(field.description.find(collapseSpaces(description)), std::string::npos)
                    << rows.text(r, 0) << " - " << description;
            }
        }
    }
}

TEST(ClosingSchema, signatoryQualificationsAreTheManualsTableIncludingTheVerificationTermCodes)
{
    Connection& c = TestDatabase::instance().conn();
    // Padding to three digits gives the manual's spelling: a stored 1 becomes "001".
    auto rows = c.exec("select id_ecf_cod_qualificacao, lpad(codigo::text, 3, '0'), descricao "
                       "from norva_fis.v_ecf_cod_qualificacao");
    std::vector<std::string> codes;
    std::set<std::string> ids;
    for (int r = 0; r < rows.rows(); ++r) {
        codes.push_back(rows.text(r, 1));
        ids.insert(rows.text(r, 0));
    }
    // The order matters here and is not numeric: 910 and 920 come after 999.
    const std::vector<std::string> official = {"001", "203", "204", "205", "206", "207", "220",
                                               "222", "223", "226", "309", "312", "313", "315",
                                               "401", "801", "900", "940", "999", "910", "920"};
    EXPECT_EQ(codes, official);
    EXPECT_EQ(ids.size(), codes.size()) << "the ids must tell the qualifications apart";

    // Each code and description stands as one row of the manual's tables.
    std::ifstream manual(referenceFile("ecd-layout9-manual-qualificacoes.txt"));
    // Stops the test at once, since without the manual each row below would fail and hide the real
    // cause.
    ASSERT_TRUE(manual) << "ECD manual not found";
    std::set<std::string> tableRows;
    // The whole line must match: three digits, whitespace, then text ending in a non-space
    // character. Trailing blanks and a carriage return fall outside group 2, and a four-digit
    // number does not match because whitespace must follow the third digit.
    static const std::regex tableRow(R"(\s*([0-9]{3})\s+(.*\S)\s*)");
    std::smatch m;
    for (std::string line; std::getline(manual, line);) {
        if (std::regex_match(line, m, tableRow))
            tableRows.insert(m.str(1) + " " + collapseSpaces(m.str(2)));
    }
    for (int r = 0; r < rows.rows(); ++r) {
        const std::string row = rows.text(r, 1) + " " + collapseSpaces(rows.text(r, 2));
        EXPECT_TRUE(tableRows.contains(row)) << row;
    }

    // The screens split the list into the signatories' codes and the verification term's.
    EXPECT_EQ(
        c.exec(
             "select count(*) from norva_fis.v_ecf_cod_qualificacao where codigo not in (910, 920)")
            .integer(0, 0),
        19);
    // With the count above this accounts for the whole list: 21 codes less these two leaves 19.
    // The order by inside the aggregate fixes the text that is compared.
    EXPECT_EQ(c.exec("select string_agg(codigo::text, ',' order by codigo) from "
                     "norva_fis.v_ecf_cod_qualificacao "
                     "where codigo in (910, 920)")
                  .text(0, 0),
              "910,920");
}

TEST(ClosingSchema, specialSituationLookupShowsTheRenamedCodeByLayoutVersion)
{
    Connection& c = TestDatabase::instance().conn();
    // Versions are compared as text, which agrees with numeric order because they are zero-padded
    // to four digits. "0006" sorts before "0007" and takes the older wording; "0009" sorts after
    // it and takes the renamed one.
    const std::string lookup = "select case when ($1 >= '0007' and codigo = '7') then codigo || ' "
                               "- ' || descricao_versao_0007 "
                               "else codigo || ' - ' || descricao end from "
                               "norva_fis.v_ecf_ind_situacao_especial where codigo = 7";
    EXPECT_EQ(c.exec(lookup, {std::string("0006")}).text(0, 0), "7 - Transformação");
    EXPECT_EQ(c.exec(lookup, {std::string("0009")}).text(0, 0),
              "7 - Mudança de Qualificação da Pessoa Jurídica");
}

TEST(ClosingSchema, aClosingInsertedWithOnlyItsCompanyGetsTheCreationDefaultsAndNullsElsewhere)
{
    Connection& c = TestDatabase::instance().conn();
    const std::string id = newClosing(c, 9501);

    // currval gives the last value this session drew from the sequence, so this must run before
    // another closing is inserted on the connection. Casting current_date to a timestamp means
    // midnight: the creation date is expected to carry no time of day.
    EXPECT_EQ(
        c.exec("select id_apuracao_contabil = currval('norva_fis.sq_apuracao_contabil') "
               "and usuario_criacao = current_user and data_criacao = current_date::timestamp(0) "
               "from norva_fis.apuracao_contabil where id_apuracao_contabil = $1",
               {id})
            .text(0, 0),
        "t");

    // Columns with a default and the text each must hold. A column that is neither here nor in
    // checkedAbove has to be null, so a new default needs an entry. With the two loops below the
    // map reaches 23 + 28 + 7 = 58 entries.
    std::map<std::string, std::string> expected = {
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
        {"ecf_tip_esc_pre", "L"},
        {"ecf_opt_ext_rtt", "N"},
        {"ecf_ind_aliq_csll", "N"},
        {"ecf_ind_aval_estoq", "1"},
        {"ecd_finalidade_escrituracao", "0"},
        {"ecf_ind_rec_receita", "2"},
        {"escrituracao_consolidada", "0"},
        {"indicador_mudanca_plano_contas", "0"},
        {"indicador_modalidade_ecd", "0"},
        {"codigo_empresa", "9501"},
    };
    for (const char* indicator :
         {"adm_fun_clu", "part_cons", "op_ext",    "op_vinc",  "pj_enquad", "part_ext",
          "ativ_rural",  "luc_exp",   "red_isen",  "fin",      "doa_eleit", "part_colig",
          "vend_exp",    "rec_ext",   "ativ_ext",  "com_exp",  "pgto_ext",  "ecom_ti",
          "roy_rec",     "roy_pag",   "rend_serv", "pgto_rem", "inov_tec",  "cap_inf",
          "pj_hab",      "polo_am",   "zon_exp",   "area_com"})
        expected[std::string("ecf_ind_") + indicator] = "N";
    for (const char* regime : {"repes", "recap", "padis", "reidi", "recine", "retid", "outros"})
        expected[std::string("ind_") + regime] = "N";
    const std::set<std::string> checkedAbove = {"id_apuracao_contabil", "usuario_criacao",
                                                "data_criacao"};

    // Turning the row into JSON gives one key and value pair per column without naming them, so a
    // newly added column is checked too. A null column comes back as an SQL null, which isNull can
    // then see.
    auto columns =
        c.exec("select key, value from norva_fis.apuracao_contabil a, json_each_text(to_json(a)) "
               "where a.id_apuracao_contabil = $1",
               {id});
    // Adding or dropping a column means changing this number. With each of the 58 entries naming a
    // column and three checked separately, 54 columns are left that must be null.
    EXPECT_EQ(columns.rows(), 115);
    for (int r = 0; r < columns.rows(); ++r) {
        const std::string column = columns.text(r, 0);
        if (checkedAbove.contains(column))
            continue;
        const auto wanted = expected.find(column);
        if (wanted == expected.end()) {
            EXPECT_TRUE(columns.isNull(r, 1)) << column << " = " << columns.text(r, 1);
        } else {
            EXPECT_EQ(columns.value(r, 1), wanted->second) << column;
        }
    }
}

TEST(ClosingSchema, onlyValuesOutsideADeclarationsDomainAreRefused)
{
    Connection& c = TestDatabase::instance().conn();
    const std::string id = newClosing(c, 9502);
    struct Case
    {
        // A column name cannot be a bound parameter, so it is joined into the statement, while the
        // value is bound.
        const char* column;
        const char* value;
        const char* outcome;
    };
    // 23514 is PostgreSQL's check_violation. Some cases sit on both sides of a limit: 100 is
    // accepted and 100.5 refused, 4 is accepted and 5 refused. The cases run on one row, so
    // accepted values stay in it for the cases that follow.
    const Case cases[] = {
        {"ecf_sit_especial", "10", "23514"},
        {"ecf_ecd_tipo", "3", "23514"},
        {"ecf_forma_tributacao", "0", "23514"},
        {"ecf_forma_apuracao", "M", "23514"},
        {"ecf_opt_refis", "X", "23514"},
        {"ind_outros", "X", "23514"},
        {"ecf_ind_aliq_csll", "5", "23514"},
        {"ecf_pat_reman_cis", "100.5", "23514"},
        {"codigo_plano_referencial", "11", "23514"},
        // an open closing may hold any monthly estimate form; closing it checks the choice
        {"ecf_mes_bal_red", "X", "accepted"},
        {"ecf_ind_aliq_csll", "4", "accepted"},
        {"ecf_retificadora", "F", "accepted"},
        {"ecf_tip_esc_pre", "", "accepted"},
        {"ecf_pat_reman_cis", "100", "accepted"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(sqlStateOf(c,
                             std::string("update norva_fis.apuracao_contabil set ") + k.column +
                                 " = $1 where id_apuracao_contabil = $2",
                             {std::string(k.value), id}),
                  k.outcome)
            << k.column << " = '" << k.value << "'";
}

TEST(ClosingSchema, generatedFilesAndTheVerificationTermComeBackByteForByte)
{
    Connection& c = TestDatabase::instance().conn();
    const std::string id = newClosing(c, 9503);

    // Builds more than two million bytes with accented letters and CRLF line ends, so truncation,
    // re-encoding or newline conversion on the way would show.
    std::string ecd;
    for (int i = 0; i < 40000; ++i)
        ecd += "|I250|1.01.01.01.0" + std::to_string(i) + "|1234,56|D|Lançamento nº " +
               std::to_string(i) + "|\r\n";
    const std::string ecf = "|0000|LECF|0009|12345678000195|Razão Social Ltda.|\r\n|9999|2|\r\n";
    // an RTF saved with a byte-order mark and a stray NUL byte
    const std::string rtf = "\\xefbbbf7b5c727466315c616e73690a00ff7d";

    c.exec(
        "update norva_fis.apuracao_contabil set ecd_arquivo_gerado = $1, ecf_arquivo_gerado = $2, "
        "ecd_arquivo_rtf = $3, ecd_nome_arquivo_rtf = $4 where id_apuracao_contabil = $5",
        {ecd, ecf, rtf, std::string("termo_verificacao.rtf"), id});

    // On bytea, substring counts bytes from 1. The comparison inside the server proves that the
    // hex text was stored as real bytes and not as its characters.
    auto back = c.exec(
        "select ecd_arquivo_gerado, ecf_arquivo_gerado, ecd_arquivo_rtf, ecd_nome_arquivo_rtf, "
        "substring(ecd_arquivo_rtf from 1 for 3) = '\\xefbbbf'::bytea "
        "from norva_fis.apuracao_contabil where id_apuracao_contabil = $1",
        {id});
    // The sizes are compared first, so a truncated file is reported as two short numbers; the
    // content check after it is a plain true or false and does not print the whole text.
    EXPECT_EQ(back.text(0, 0).size(), ecd.size());
    EXPECT_TRUE(back.text(0, 0) == ecd);
    EXPECT_EQ(back.text(0, 1), ecf);
    EXPECT_EQ(back.text(0, 2), rtf);
    EXPECT_EQ(back.text(0, 3), "termo_verificacao.rtf");
    EXPECT_EQ(back.text(0, 4), "t");
}

TEST(ClosingSchema, deletingAnOpenClosingRemovesOnlyItsRowAndItsCompanyCannotLoseItsClosings)
{
    Connection& c = TestDatabase::instance().conn();
    // Both closings belong to one company, so a delete that reached beyond its own row would take
    // this one too.
    const std::string kept = newClosing(c, 9504);
    const std::string gone = newClosing(c, 9504);
    c.exec("update norva_fis.apuracao_contabil set ecd_arquivo_gerado = 'x', ecd_arquivo_rtf = "
           "'\\x00' "
           "where id_apuracao_contabil = $1",
           {gone});

    EXPECT_EQ(
        c.exec("delete from norva_fis.apuracao_contabil where id_apuracao_contabil = $1", {gone})
            .affectedRows(),
        1);
    // Expects exactly one id, with no comma. Company 9504 must therefore have no closings except
    // the two made here.
    EXPECT_EQ(
        c.exec(
             "select string_agg(id_apuracao_contabil::text, ',') from norva_fis.apuracao_contabil "
             "where codigo_empresa = 9504")
            .text(0, 0),
        kept);

    // 23503 is foreign_key_violation: the remaining closing still refers to the company, so the
    // delete is refused and does not cascade.
    EXPECT_EQ(sqlStateOf(c, "delete from norva_fis.empresa where codigo_empresa = $1",
                         {std::string("9504")}),
              "23503");
}

TEST(ClosingSchema, everyTableThatPointsAtAClosingLosesItsRowsWithIt)
{
    Connection& c = TestDatabase::instance().conn();
    // Reads the catalog instead of a list of tables, so a table added later is covered as well. A
    // confdeltype of 'c' means ON DELETE CASCADE. Without coalesce, string_agg over no rows would
    // give null where the test expects an empty string.
    auto keeping =
        c.exec("select coalesce(string_agg(conrelid::regclass::text, ', '), '') from pg_constraint "
               "where contype = 'f' and confrelid = 'norva_fis.apuracao_contabil'::regclass "
               "and confdeltype <> 'c'");
    EXPECT_EQ(keeping.text(0, 0), "") << "foreign keys without ON DELETE CASCADE";
}

// An extemporaneous entry comes from before the closing's period: one of the period itself (or
// later) is in the journal already and would be written twice.
TEST(ClosingSchema, onlyAnEntryDatedBeforeTheClosingsPeriodIsAttachedAsExtemporaneous)
{
    Connection& c = TestDatabase::instance().conn();
    const std::string closing = newClosing(c, 9503);
    // A new closing has no period, as both dates start out null, so it has to be set before an
    // entry's date can be judged against it.
    c.exec("update norva_fis.apuracao_contabil set data_inicial = date '2022-01-01',"
           " data_final = date '2022-12-31' where id_apuracao_contabil = $1::bigint",
           {closing});
    struct Case
    {
        long long entry;
        const char* date;
        const char* outcome;
    };
    // The limit is the first day of the period: 2021-12-31 is the last date accepted and
    // 2022-01-01 the first refused. A date after the period's end is refused as well.
    const Case cases[] = {
        {95031, "2021-12-31", "accepted"}, {95032, "2019-06-15", "accepted"},
        {95033, "2022-01-01", "23514"},    {95034, "2022-06-30", "23514"},
        {95035, "2023-01-02", "23514"},
    };
    for (const Case& k : cases) {
        // Run outside sqlStateOf, so a failure here throws and is not mistaken for the outcome
        // under test. Entries are kept even when their attachment is refused: the update after the
        // loop needs entry 95034, and the attachment of 95031 to move onto it.
        c.exec("insert into norva_fis.lancamento_contabil (id_lancamento_contabil, codigo_empresa,"
               " data) values ($1::bigint, 9503, $2::date)",
               {std::to_string(k.entry), std::string(k.date)});
        EXPECT_EQ(sqlStateOf(c,
                             "insert into norva_fis.lancamento_extemporaneo"
                             " (id_lancamento_extemporaneo, id_apuracao_contabil,"
                             " id_lancamento_contabil) values"
                             " (nextval('norva_fis.sq_lancamento_extemporaneo'), $1::bigint,"
                             " $2::bigint)",
                             {closing, std::to_string(k.entry)}),
                  k.outcome)
            << k.date;
    }
    // Nor can an attachment be moved onto an entry of the period.
    EXPECT_EQ(sqlStateOf(c,
                         "update norva_fis.lancamento_extemporaneo set id_lancamento_contabil ="
                         " 95034 where id_lancamento_contabil = 95031",
                         {}),
              "23514");
}
