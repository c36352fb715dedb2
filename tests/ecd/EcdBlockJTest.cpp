// Block J of the ECD on variants of the hand-made fixture that its golden files do not show:
// the verification term of a substitute book and its signatories, and the initial values of
// the result statement when the closings around the period change.
#include "EcdGeneration.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

using namespace norva::test::ecdgen;
using norva::ecd::EcdParameters;

constexpr long long kSubstituteBook = 9321;

const char* const kReplacedHash = "0123456789ABCDEF0123456789ABCDEF01234567";

// The fixture's 2022 closing turned into a substitute book: its reason, the term's document
// and the person who signs the term (qualification `termCode`). The attorney gets CRC data of
// his own, which his qualification does not show.
std::string substituteBook(int termCode, const std::string& document, int finality = 1)
{
    std::string changes = R"(
        ecd_finalidade_escrituracao = FINALITY,
        ecd_hash_escritu_substituida = 'HASH',
        codigo_motivo_substituicao = '003',
        ecd_nome_arquivo_rtf = 'C:\termos\termo.rtf',
        ecd_arquivo_rtf = DOCUMENT,
        ecd_resp_termo_nome = 'ANA COSTA', ecd_resp_termo_cnpj_cpf = '52998224725',
        ecd_resp_termo_cod_qualif = CODE, id_ecd_resp_termo_cod_qualif = CODE,
        ecd_resp_termo_crc = '1SP999999', ecd_resp_termo_crc_uf = 'SP',
        ecd_resp_termo_crc_data = date '2024-06-30',
        ecd_resp_termo_email = 'ana@fixture.com.br', ecd_resp_termo_fone = '1932321002',
        ecf_procurador_crc = '1SP777777', ecf_procurador_crc_uf = 'SP',
        ecf_procurador_crc_data = date '2024-12-31')";
    const auto put = [&](const std::string& name, const std::string& value) {
        for (auto at = changes.find(name); at != std::string::npos;
             at = changes.find(name, at + value.size()))
            changes.replace(at, name.size(), value);
    };
    put("FINALITY", std::to_string(finality));
    put("HASH", kReplacedHash);
    put("DOCUMENT", document);
    put("CODE", std::to_string(termCode));
    return changes;
}

// A document of three lines separated by CR LF, in the code page, with letters outside ASCII.
const char* const kThreeLines =
    R"(convert_to(E'Termo de verificação\r\nLinha 2\r\nLinha 3', 'WIN1252'))";

// The term's signatory's code (910) came with a later version of the table of qualifications
// than the one the validator holds, which it names.
const char* const kTermQualificationMissing =
    "O código de qualificação \"910\" do signatário (J930 COD_ASSIN) não está na tabela de "
    "qualificação dos signatários (versão 3).";
const char* const kTermQualification =
    "Contador/Contabilista Responsável Pelo Termo de Verificação para Fins de Substituição da "
    "ECD";

// The number a line-count field holds.
long long countIn(const std::string& line, std::size_t field)
{
    return std::stoll(fieldsOf(line).at(field));
}

class EcdBlockJTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { fixture::loadEcdFixture(db()); }

    // The head company's book of `closing`, generated into `folder`.
    static EcdFile generateBook(const TempFolder& folder, long long closing)
    {
        EcdParameters p = bookParameters(folder);
        p.closingId = closing;
        generate(p);
        return EcdFile::read(p.target);
    }
};

TEST_F(EcdBlockJTest, SubstituteBookCarriesTheVerificationTermAsOneRecord)
{
    const ClosingCopy closing(fixture::kClosing2022, kSubstituteBook,
                              substituteBook(910, kThreeLines));
    TempFolder folder;
    const EcdFile file = generateBook(folder, closing.id());

    // The document inside the record, in the code page, its file name without folders.
    const std::string record = "|J801|001|termo.rtf|003||Termo de verifica\xE7\xE3o\r\nLinha 2\r\n"
                               "Linha 3\r\n|J801FIM|\r\n";
    EXPECT_NE(file.bytes.find(record), std::string::npos) << file.text;

    // One line in every count: J990, 9900, 9999 and the terms' totals.
    const long long total = countIn(file.single("9999"), 1);
    EXPECT_EQ(static_cast<long long>(file.lines().size()), total + 3);
    EXPECT_EQ(file.count9900("J801"), 1);
    EXPECT_EQ(file.count9900("J932"), 1);
    // J001 J005 13xJ100 6xJ150 J801 J900 3xJ930 J932 J990
    EXPECT_EQ(file.single("J990"), "|J990|28|");
    EXPECT_EQ(countIn(file.single("I030"), 4), total);
    EXPECT_EQ(countIn(file.single("J900"), 5), total);
    EXPECT_EQ(file.text.find("QTD_LIN_"), std::string::npos);

    const auto opening = fieldsOf(file.single("0000"));
    EXPECT_EQ(opening.at(13), "1");
    EXPECT_EQ(opening.at(14), kReplacedHash);

    // Accountant, attorney (no CRC sequence for his qualification), then the term's signatory,
    // who is never the legal representative.
    EXPECT_EQ(file.records("J930"),
              (std::vector<std::string>{
                  "|J930|MARIA DA SILVA|12345678909|Contador/Contabilista|900|1SP123456|"
                  "maria@fixture.com.br|1932321000|SP|SP/2023/1SP123456|31122023|N|",
                  "|J930|PAULO ROCHA|98765432100|Procurador|309|1SP777777|paulo@fixture.com.br|"
                  "1932321001|SP||31122024|S|",
                  std::string("|J930|ANA COSTA|52998224725|") + kTermQualification +
                      "|910|1SP999999|ana@fixture.com.br|1932321002|SP|SP/2024/1SP999999|"
                      "30062024|N|"}));
    const auto signatory = fieldsOf(file.single("J932"));
    ASSERT_EQ(signatory.size(), 11u);
    EXPECT_EQ(signatory.at(1), "ANA COSTA");
    EXPECT_EQ(signatory.at(2), "52998224725");
    EXPECT_EQ(signatory.at(3), kTermQualification);
    EXPECT_EQ(signatory.at(4), "910");
    EXPECT_EQ(signatory.at(5), "1SP999999");
    EXPECT_EQ(signatory.at(6), "ana@fixture.com.br");
    EXPECT_EQ(signatory.at(7), "1932321002");
    EXPECT_EQ(signatory.at(8), "SP");
    EXPECT_EQ(signatory.at(9), "SP/2024/1SP999999"); // the layout's state/year/number
    EXPECT_EQ(signatory.at(10), "30062024");

    // The term's qualification came with a later version of the qualification table than the
    // one built in: the check names the table and the version it looked the code up in.
    const auto lines = file.lines();
    const auto term = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("|J930|ANA COSTA|");
    });
    ASSERT_NE(term, lines.end());
    EXPECT_EQ(problemsOf(folder.file("ECD.txt")),
              withOrphanImbalance(folder.file("ECD.txt"),
                                  {{term - lines.begin() + 1, kTermQualificationMissing}}));
}

// The term's document as it is stored, and as the record carries it.
struct DocumentCase
{
    const char* name;
    const char* stored; // SQL expression
    const char* lines;  // UTF-8; every line followed by CR LF
    int lineBreaks;
};

void PrintTo(const DocumentCase& c, std::ostream* out)
{
    *out << c.name;
}

const DocumentCase kDocuments[] = {
    {"LineFeedsAndALastLineEnd", R"(convert_to(E'Linha 1\nLinha 2\n', 'WIN1252'))",
     "Linha 1\r\nLinha 2\r\n", 2},
    {"LoneCarriageReturns", R"(convert_to(E'A\rB', 'WIN1252'))", "A\r\nB\r\n", 2},
    {"Utf8WithByteOrderMark", R"('\xefbbbf'::bytea || convert_to(E'Verificação\r\nFim', 'UTF8'))",
     "Verificação\r\nFim\r\n", 2},
    {"Empty", "''::bytea", "", 0},
    {"Missing", "null", "", 0},
};

class EcdVerificationTermTest : public ::testing::TestWithParam<DocumentCase>
{
protected:
    static void SetUpTestSuite() { fixture::loadEcdFixture(db()); }
};

TEST_P(EcdVerificationTermTest, DocumentLinesStayInsideTheRecord)
{
    const DocumentCase& c = GetParam();
    const ClosingCopy closing(fixture::kClosing2022, kSubstituteBook,
                              substituteBook(910, c.stored));
    TempFolder folder;
    EcdParameters p = bookParameters(folder);
    p.closingId = closing.id();
    generate(p);
    const EcdFile file = EcdFile::read(p.target);

    const std::string record = std::string("|J801|001|termo.rtf|003||") + c.lines + "|J801FIM|\r\n";
    EXPECT_NE(file.text.find("\r\n" + record), std::string::npos) << file.text;
    const long long total = countIn(file.single("9999"), 1);
    EXPECT_EQ(static_cast<long long>(file.lines().size()), total + c.lineBreaks);
    EXPECT_EQ(countIn(file.single("J900"), 5), total);
    EXPECT_EQ(file.single("J990"), "|J990|28|");
    // Without a document the record lacks its required content: the user's data, written as
    // it stands. The term's qualification is newer than the table built in.
    std::vector<std::pair<long long, std::string>> problems;
    const auto lines = file.lines();
    const auto term = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("|J930|ANA COSTA|");
    });
    problems.emplace_back(term - lines.begin() + 1, kTermQualificationMissing);
    if (c.lineBreaks == 0) {
        const auto at = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.rfind("|J801|", 0) == 0;
        });
        problems.emplace_back(at - lines.begin() + 1,
                              "Campo obrigatório ARQ_RTF do registro J801 vazio.");
    }
    EXPECT_EQ(problemsOf(p.target), withOrphanImbalance(p.target, problems));
}

INSTANTIATE_TEST_SUITE_P(Documents, EcdVerificationTermTest, ::testing::ValuesIn(kDocuments),
                         [](const auto& test) { return std::string(test.param.name); });

// The CRC sequence of the term's signatory follows its qualification like the others'.
TEST_F(EcdBlockJTest, CrcSequenceOnlyForAccountantQualifications)
{
    for (const auto& [code, sequence] :
         std::map<int, std::string>{{910, "SP/2024/1SP999999"}, {920, ""}}) {
        SCOPED_TRACE(code);
        const ClosingCopy closing(fixture::kClosing2022, kSubstituteBook,
                                  substituteBook(code, kThreeLines));
        TempFolder folder;
        const EcdFile file = generateBook(folder, closing.id());
        const auto signatories = file.records("J930");
        ASSERT_EQ(signatories.size(), 3u);
        const auto term = fieldsOf(signatories.back());
        EXPECT_EQ(term.at(1), "ANA COSTA");
        EXPECT_EQ(term.at(4), std::to_string(code));
        EXPECT_EQ(term.at(9), sequence);
        EXPECT_EQ(term.at(11), "N");
    }
}

TEST_F(EcdBlockJTest, OriginalBookLeavesOutTheTermAndItsSignatory)
{
    // Everything of a substitute book filled in, but the finality says original.
    const ClosingCopy closing(fixture::kClosing2022, kSubstituteBook,
                              substituteBook(910, kThreeLines, 0));
    TempFolder folder;
    const EcdFile file = generateBook(folder, closing.id());
    EXPECT_EQ(file.count9900("J801"), 0);
    EXPECT_EQ(file.count9900("J932"), 0);
    EXPECT_EQ(file.text.find("J801FIM"), std::string::npos);
    const auto signatories = file.records("J930");
    ASSERT_EQ(signatories.size(), 2u);
    EXPECT_EQ(fieldsOf(signatories[0]).at(1), "MARIA DA SILVA");
    EXPECT_EQ(fieldsOf(signatories[1]).at(1), "PAULO ROCHA");
    // The replaced book's hash belongs to a substitute book only.
    EXPECT_EQ(fieldsOf(file.single("0000")).at(14), "");
    EXPECT_EQ(problemsOf(folder.file("ECD.txt")), withOrphanImbalance(folder.file("ECD.txt")));
}

// ---------------------------------------------------------------------------------------------
// Initial values of the result statement

// The J150 lines of each J005, by classification: initial value and side, final value and side.
using Statement = std::map<std::string, std::string>;

std::vector<Statement> statementsOf(const EcdFile& file)
{
    std::vector<Statement> statements;
    for (const auto& line : file.lines()) {
        if (line.rfind("|J005|", 0) == 0)
            statements.emplace_back();
        if (line.rfind("|J150|", 0) == 0 && !statements.empty()) {
            const auto f = fieldsOf(line);
            statements.back()[f.at(2)] =
                f.at(7) + " " + f.at(8) + " -> " + f.at(9) + " " + f.at(10);
        }
    }
    return statements;
}

TEST_F(EcdBlockJTest, WithoutAClosingTheYearBeforeInitialValuesAreTheFinalOnes)
{
    const ScopedSql cancelled("update norva_fis.encerramento_exercicio"
                              "   set data_cancelamento = timestamp '2022-01-21 10:00:00'"
                              " where id_encerramento_exercicio = 9121",
                              "update norva_fis.encerramento_exercicio"
                              "   set data_cancelamento = null"
                              " where id_encerramento_exercicio = 9121");
    TempFolder folder;
    const EcdFile file = generateBook(folder, fixture::kClosing2022);
    // The 2021 balances (1800 C for the result) are not taken: there is no closing for them.
    const std::vector<Statement> expected = {{{"3", "8100,75 C -> 8100,75 C"},
                                              {"3.01", "9500,75 C -> 9500,75 C"},
                                              {"3.01.01", "9500,75 C -> 9500,75 C"},
                                              {"3.02", "1400 D -> 1400 D"},
                                              {"3.02.01", "1400 D -> 1400 D"},
                                              {"3.02.03", "0 D -> 0 D"}}};
    EXPECT_EQ(statementsOf(file), expected);
    EXPECT_EQ(problemsOf(folder.file("ECD.txt")), withOrphanImbalance(folder.file("ECD.txt")));
}

TEST_F(EcdBlockJTest, SecondClosingOfThePeriodStartsFromTheFirst)
{
    // The closing of 30/06/2022 taken back into force: two closings in the period, one the
    // year before.
    const ScopedSql restored("update norva_fis.encerramento_exercicio"
                             "   set data_cancelamento = null"
                             " where id_encerramento_exercicio = 9123",
                             "update norva_fis.encerramento_exercicio"
                             "   set data_cancelamento = timestamp '2022-07-05 10:00:00'"
                             " where id_encerramento_exercicio = 9123");
    TempFolder folder;
    const EcdFile file = generateBook(folder, fixture::kClosing2022);
    // 30/06: sales 2500 + 4000, rent 800; from the 2021 final values. 31/12: from 30/06.
    const std::vector<Statement> expected = {{{"3", "1800 C -> 5700 C"},
                                              {"3.01", "3000 C -> 6500 C"},
                                              {"3.01.01", "3000 C -> 6500 C"},
                                              {"3.02", "1200 D -> 800 D"},
                                              {"3.02.01", "1200 D -> 800 D"},
                                              {"3.02.03", "0 D -> 0 D"}},
                                             {{"3", "5700 C -> 8100,75 C"},
                                              {"3.01", "6500 C -> 9500,75 C"},
                                              {"3.01.01", "6500 C -> 9500,75 C"},
                                              {"3.02", "800 D -> 1400 D"},
                                              {"3.02.01", "800 D -> 1400 D"},
                                              {"3.02.03", "0 D -> 0 D"}}};
    EXPECT_EQ(statementsOf(file), expected);
    EXPECT_EQ(file.records("J005"), (std::vector<std::string>{"|J005|01012022|31122022|1| |",
                                                              "|J005|01012022|31122022|1| |"}));
    EXPECT_EQ(problemsOf(folder.file("ECD.txt")), withOrphanImbalance(folder.file("ECD.txt")));
}

// The result statement and the balances before the closing entries against the suite's own
// routine of result balances (norva_fis.pkg_conta_contabil_saldo_conta_dre), over the same
// selected branches: each J150 line's final value, and each I355 account's balance, is the
// routine's balance at the closing's date, before the closing entries.
struct RoutineCase
{
    const char* name;
    std::vector<std::string> branches;
    bool withMidYearClosing; // the closing of 30/06/2022 back in force
    bool withClosingDaySale; // a sale of branch 2 on the day of the closing entries
};

// A sale of 700.00 by branch 2 on 31/12/2022, besides the closing entry of that day, with its
// daily balances.
const char* const kClosingDaySale = R"(
insert into norva_fis.lancamento_contabil (id_lancamento_contabil, codigo_empresa, data,
       sequencial_dia, origem, documento, id_historico, complemento, valor) values
    (3190, 101, date '2022-12-31', 2, 1, 'NF-390', 9101, 'CLIENTE D', 700.00);
insert into norva_fis.item_lancamento_contabil (id_item_lancamento, id_lancamento_contabil,
       codigo_conta_contabil, id_filial, tipo, valor, codigo_objeto_custo, complemento) values
    (31901, 3190, 1005, 2, 'D', 700.00, null, null),
    (31902, 3190, 1016, 2, 'C', 700.00, null, null);
insert into norva_fis.saldo_conta (codigo_conta_contabil, data, id_filial, total_debito,
       total_credito) values
    (1005, date '2022-12-31', 2, 700.00, 0.00),
    (1016, date '2022-12-31', 2, 0.00, 700.00))";
const char* const kNoClosingDaySale = R"(
delete from norva_fis.saldo_conta
 where data = date '2022-12-31' and id_filial = 2 and codigo_conta_contabil in (1005, 1016);
delete from norva_fis.item_lancamento_contabil where id_lancamento_contabil = 3190;
delete from norva_fis.lancamento_contabil where id_lancamento_contabil = 3190)";

class EcdResultStatementTest : public ::testing::TestWithParam<RoutineCase>
{
protected:
    static void SetUpTestSuite() { fixture::loadEcdFixture(db()); }
};

// A J150 value with its side as a signed number, debit positive.
double signedValue(const std::string& value, const std::string& side)
{
    std::string text = value;
    std::replace(text.begin(), text.end(), ',', '.');
    return side == "C" ? -std::stod(text) : std::stod(text);
}

TEST_P(EcdResultStatementTest, FinalValuesAreTheRoutinesBalances)
{
    const RoutineCase& c = GetParam();
    const ScopedSql closing(c.withMidYearClosing ? "update norva_fis.encerramento_exercicio"
                                                   "   set data_cancelamento = null"
                                                   " where id_encerramento_exercicio = 9123"
                                                 : "select 1",
                            c.withMidYearClosing
                                ? "update norva_fis.encerramento_exercicio"
                                  "   set data_cancelamento = timestamp '2022-07-05 10:00:00'"
                                  " where id_encerramento_exercicio = 9123"
                                : "select 1");
    const ScopedSql sale(c.withClosingDaySale ? kClosingDaySale : "select 1",
                         c.withClosingDaySale ? kNoClosingDaySale : "select 1");
    TempFolder folder;
    EcdParameters p = bookParameters(folder);
    p.branchLines = c.branches;
    generate(p);
    const EcdFile file = EcdFile::read(p.target);

    // The generation left the selected branches in the session, which the routine reads; it
    // keeps the rows of the dates it was not asked about.
    db().exec("delete from norva.clausula_in where chave in (20, 21)");
    db().exec("call norva_fis.pkg_conta_contabil_saldo_conta_dre(date '2021-01-01',"
              " date '2022-12-31', $1::numeric)",
              {std::to_string(fixture::kHeadCompany)});
    const auto balances =
        db().exec("select to_char(ci.data, 'YYYY-MM-DD'), ci.caracter, ci.numero::float8"
                  "  from norva.clausula_in ci"
                  " where ci.chave = 20 and ci.data between date '2022-01-01' and date '2022-12-31'"
                  " order by 1, 2");
    const auto dates = db().exec("select to_char(e.data_base, 'YYYY-MM-DD')"
                                 "  from norva_fis.encerramento_exercicio e"
                                 "  join norva_fis.configuracao_exercicio x"
                                 "    on x.id_configuracao_exercicio = e.id_configuracao_exercicio"
                                 " where x.codigo_empresa = $1::int and e.data_cancelamento is null"
                                 "   and e.data_base between date '2022-01-01' and '2022-12-31'"
                                 " order by 1",
                                 {std::to_string(fixture::kHeadCompany)});
    std::map<std::pair<std::string, std::string>, double> expected;
    for (int r = 0; r < balances.rows(); ++r)
        expected[{balances.text(r, 0), balances.text(r, 1)}] = std::stod(balances.text(r, 2));

    std::map<std::pair<std::string, std::string>, double> written;
    int statement = -1;
    std::string closingDay; // of the last I350, as the routine's dates are written
    for (const auto& line : file.lines()) {
        if (line.rfind("|I350|", 0) == 0) {
            const std::string d = fieldsOf(line).at(1);
            closingDay = d.substr(4, 4) + "-" + d.substr(2, 2) + "-" + d.substr(0, 2);
        }
        if (line.rfind("|I355|", 0) == 0) {
            const auto f = fieldsOf(line);
            ASSERT_TRUE(expected.count({closingDay, f.at(1)})) << line;
            EXPECT_NEAR(signedValue(f.at(3), f.at(4)), (expected[{closingDay, f.at(1)}]), 0.001)
                << line;
        }
        if (line.rfind("|J005|", 0) == 0)
            ++statement;
        if (line.rfind("|J150|", 0) != 0)
            continue;
        const auto f = fieldsOf(line);
        ASSERT_LT(statement, dates.rows());
        written[{dates.text(statement, 0), f.at(2)}] = signedValue(f.at(9), f.at(10));
    }
    ASSERT_EQ(statement + 1, dates.rows());
    ASSERT_EQ(written.size(), expected.size());
    for (const auto& [key, value] : expected) {
        ASSERT_TRUE(written.count(key)) << key.first << " " << key.second;
        EXPECT_NEAR(written[key], value, 0.001) << key.first << " " << key.second;
    }
}

const RoutineCase kRoutineCases[] = {
    {"EveryBranch", {"0", "1", "2"}, false, false},
    {"HeadOfficeOnly", {"0"}, false, false},
    {"SecondBranchOnly", {"2"}, false, false},
    {"TwoClosingsOneBranch", {"1"}, true, false},
    {"TwoClosingsEveryBranch", {"0", "1", "2"}, true, false},
    {"ClosingDaySaleOfABranchLeftOut", {"0", "1"}, false, true},
    {"ClosingDaySaleOfTheBranchSelected", {"2"}, true, true},
    {"ClosingDaySaleEveryBranch", {"0", "1", "2"}, false, true},
};

INSTANTIATE_TEST_SUITE_P(Branches, EcdResultStatementTest, ::testing::ValuesIn(kRoutineCases),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
