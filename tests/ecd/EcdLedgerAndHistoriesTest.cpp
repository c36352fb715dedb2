// The auxiliary ledger's counterparts (I550) and the histories of the book (I075) on entries the
// hand-made fixture lacks: an account on both sides of an entry, an entry with one side only,
// counterparts in an inactive account or in a branch left out, an account twice on the other
// side, a counterpart and a history longer than their fields; histories whose entries have no item
// in an active account or a selected branch, and a history of an extemporaneous entry only.
#include "EcdGeneration.h"

#include <map>

using namespace norva::test::ecdgen;
using norva::ecd::EcdParameters;

namespace {

// Company 101's entries of the cases, their histories and the long-named account 3.02.04, as
// one statement.
const char* const kEntries = R"(
do $$ begin
insert into norva_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, classificacao, conta,
       descricao, sequencial_pai, grupo_contas, tipo_classificacao, ativa, data_criacao) values
    (1021, 101, '3.02.04', 21, 'DESPESAS COM MANUTENÇÃO PREVENTIVA DE EQUIPAMENTOS INDUSTRIAIS',
     1017, 4, 'D', 1, date '2020-01-01');
insert into norva_fis.historico (id_historico, codigo_historico, descricao) values
    (9109, 'FX09', 'DESPESA SEM CONTA ATIVA'),
    (9110, 'FX10', 'VENDA DA FILIAL 2'),
    (9111, 'FX11', 'AJUSTE EXTEMPORÂNEO'),
    (9112, 'FX12', 'VENDA ENTRE MATRIZ E FILIAL');
insert into norva_fis.lancamento_contabil (id_lancamento_contabil, codigo_empresa, data,
       sequencial_dia, origem, documento, id_historico) values
    (3201, 101, date '2022-03-01', 1, 1, 'BOTH-01',      null),
    (3202, 101, date '2022-03-02', 1, 1, 'ONE-SIDE',     null),
    (3203, 101, date '2022-03-03', 1, 1, 'INACTIVE',     null),
    (3204, 101, date '2022-03-04', 1, 1, 'OTHER-BRANCH', 9112),
    (3205, 101, date '2022-03-05', 1, 1, 'TWICE',        null),
    (3206, 101, date '2022-03-06', 1, 1, 'LONG',         9112),
    (3207, 101, date '2022-04-01', 1, 1, 'NO-ACTIVE',    9109),
    (3208, 101, date '2022-04-02', 1, 1, 'BRANCH-2',     9110),
    (3209, 101, date '2021-10-01', 1, 1, 'EXT-02',       9111);
insert into norva_fis.item_lancamento_contabil (id_item_lancamento, id_lancamento_contabil,
       codigo_conta_contabil, id_filial, tipo, valor) values
    (32011, 3201, 1004, null, 'D', 300), (32012, 3201, 1004, null, 'C', 100),
    (32013, 3201, 1018, null, 'C', 200),
    (32021, 3202, 1004, null, 'D', 50),
    (32031, 3203, 1018, null, 'D', 70), (32032, 3203, 1019, null, 'C', 70),
    (32041, 3204, 1004, null, 'D', 90), (32042, 3204, 1016, 2, 'C', 90),
    (32051, 3205, 1018, null, 'D', 40), (32052, 3205, 1018, 1, 'D', 60),
    (32053, 3205, 1005, 1, 'C', 100),
    (32061, 3206, 1021, null, 'D', 10), (32062, 3206, 1004, null, 'C', 10),
    (32071, 3207, 1019, null, 'D', 10), (32072, 3207, 1019, null, 'C', 10),
    (32081, 3208, 1005, 2, 'D', 20), (32082, 3208, 1016, 2, 'C', 20),
    (32091, 3209, 1004, null, 'D', 30), (32092, 3209, 1016, null, 'C', 30);
update norva_fis.lancamento_contabil set complemento = '  REVISÃO SEMESTRAL  '
 where id_lancamento_contabil = 3206;
update norva_fis.item_lancamento_contabil
   set complemento = ' PEÇAS, ÓLEO E CALIBRAÇÃO DOS EQUIPAMENTOS DA LINHA DE PRODUÇÃO NÚMERO DOIS '
 where id_lancamento_contabil = 3206;
insert into norva_fis.lancamento_extemporaneo (id_lancamento_extemporaneo, id_apuracao_contabil,
       id_lancamento_contabil, motivo) values
    (9202, 9201, 3209, 'Ajuste de outubro de 2021');
end $$)";

// Undoes kEntries by its fixed ids, so a case added there must stay inside these ranges or widen
// them. The order matters: the extemporaneous record goes before entry 3209, and the entries go
// before the histories and the account 1021 that they and their items cite. The items have no
// delete of their own; the script counts on their entries' removal to take them along.
const char* const kRemoveEntries = R"(
do $$ begin
delete from norva_fis.lancamento_extemporaneo where id_lancamento_extemporaneo = 9202;
delete from norva_fis.lancamento_contabil where id_lancamento_contabil between 3201 and 3209;
delete from norva_fis.historico where id_historico between 9109 and 9112;
delete from norva_fis.conta_contabil where codigo_conta_contabil = 1021;
end $$)";

// Shares the loaded fixture between its tests, while each test adds kEntries for its own duration,
// so no test depends on rows another one left behind.
class EcdLedgerAndHistoriesTest : public ::testing::Test
{
protected:
    // Runs once, before the first test. kEntries builds on rows it does not insert itself, such as
    // company 101, the parent account 1017 and the closing 9201, so this load has to come first.
    static void SetUpTestSuite() { fixture::loadEcdFixture(db()); }
};

// Generates one book, indexes its I550 lines by what identifies them and looks each case up. The
// counterpart is checked twice, in the file and through the stored routine, so the two ways of
// finding it cannot drift apart.
TEST_F(EcdLedgerAndHistoriesTest, EachLedgerLineNamesTheCounterpartOfItsWholeEntry)
{
    struct Case
    {
        const char* what;
        // Ids passed to the stored routine alone; the line in the file is found by the four texts
        // that follow.
        long long entry, item;
        const char* account; // the line's CONTA, DOCUMENTO, DEBITO and CREDITO
        const char* document;
        const char* debit;
        const char* credit;
        // Empty when the other side has no item, DIVERSOS when it has several accounts, otherwise
        // the single account's classification and description cut at fifty characters.
        const char* counterpart;
    };
    // In entry 3201 account 1004 has a debit of 300 and a credit of 100, and 1018 a credit of 200.
    // The debit faces two accounts, hence DIVERSOS; both credits face 1004 alone, even the one
    // made to 1004 itself. In entry 3205 the credit of 100 faces two debits, 40 and 60, but both
    // are in 1018, so that account is named: distinct accounts count, not items.
    const Case cases[] = {
        {"an account on both sides, debited against two accounts", 3201, 32011, "1.01.01.001",
         "BOTH-01", "300", "", "DIVERSOS"},
        {"an account on both sides, credited against itself", 3201, 32012, "1.01.01.001", "BOTH-01",
         "", "100", "1.01.01.001 CAIXA GERAL"},
        {"credited against the account on both sides", 3201, 32013, "3.02.01", "BOTH-01", "", "200",
         "1.01.01.001 CAIXA GERAL"},
        {"nothing on the other side", 3202, 32021, "1.01.01.001", "ONE-SIDE", "50", "", ""},
        {"the other side in an inactive account", 3203, 32031, "3.02.01", "INACTIVE", "70", "",
         "3.02.02 MATERIAL DE ESCRITÓRIO"},
        {"the other side in a branch left out", 3204, 32041, "1.01.01.001", "OTHER-BRANCH", "90",
         "", "3.01.01 VENDA DE MERCADORIAS"},
        {"one account twice on the other side", 3205, 32053, "1.01.01.002", "TWICE", "", "100",
         "3.02.01 ALUGUEL"},
        {"one of two items of the same account", 3205, 32051, "3.02.01", "TWICE", "40", "",
         "1.01.01.002 BANCO ALFA S.A."},
        {"a counterpart cut at fifty characters", 3206, 32062, "1.01.01.001", "LONG", "", "10",
         "3.02.04 DESPESAS COM MANUTENÇÃO PREVENTIVA DE EQUI"},
        {"against the long-named account", 3206, 32061, "3.02.04", "LONG", "10", "",
         "1.01.01.001 CAIXA GERAL"},
    };

    TempFolder folder;
    // Has to last until the end of the test, since the loop over the cases queries the entries
    // again after the book is written.
    ScopedSql entries(kEntries, kRemoveEntries);
    EcdParameters p = bookParameters(folder);
    // Leaves branch 2 out, so item 32042 gets no line of its own, yet its account must still
    // appear as the counterpart of item 32041.
    p.branchLines = {"0", "1"};
    p.natures.at(10) = true;
    {
        // The inner block ends the form's life right after the generation, before the file is read
        // back.
        BookForm form(fixture::kHeadCompany, "Z");
        generate(p);
    }
    std::map<std::string, std::vector<std::string>> lines; // by CONTA|DOCUMENTO|DEBITO|CREDITO
    for (const auto& line : EcdFile::read(p.target).records("I550")) {
        const auto f = fieldsOf(line);
        // Stops the test on a line of another length, before the fixed positions below are read
        // from it.
        ASSERT_EQ(f.size(), 11u) << line;
        // Collects a list per key, so a line written twice shows up as two counterparts instead of
        // overwriting the first.
        lines[f[1] + "|" + f[5] + "|" + f[7] + "|" + f[8]].push_back(f[4]);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string key =
            std::string(c.account) + "|" + c.document + "|" + c.debit + "|" + c.credit;
        // A key with no line yields an empty list here, so a missing line fails the comparison
        // like a wrong one.
        EXPECT_EQ(lines[key], std::vector<std::string>{c.counterpart}) << key;
        // The stored routine tells the same for the item.
        EXPECT_EQ(db().exec("select coalesce(substr(norva_fis.pkg_lancamento_contabil_contra_"
                            "partida($1, $2), 1, 50), '')",
                            {std::to_string(c.entry), std::to_string(c.item)})
                      .text(0, 0),
                  c.counterpart);
    }
}

// The line's history joins the history's description, the document and both complements, each
// without its outer spaces, and is cut at a hundred characters, not bytes.
TEST_F(EcdLedgerAndHistoriesTest, LedgerHistoriesAreCutAtAHundredCharacters)
{
    TempFolder folder;
    ScopedSql entries(kEntries, kRemoveEntries);
    EcdParameters p = bookParameters(folder);
    p.natures.at(10) = true;
    {
        BookForm form(fixture::kHeadCompany, "Z");
        generate(p);
    }
    std::vector<std::string> histories;
    for (const auto& line : EcdFile::read(p.target).records("I550"))
        if (fieldsOf(line).at(5) == "LONG")
            histories.push_back(fieldsOf(line).at(6));
    // The description takes 27 characters, the document brings it to 32, the entry's complement to
    // 50 and the dash to 53; the item's complement fills the rest up to 100, ending inside LINHA.
    // Five of these letters are accented and take two bytes in UTF-8, so a cut by bytes would end
    // earlier.
    const std::string expected =
        "VENDA ENTRE MATRIZ E FILIAL LONG REVISÃO SEMESTRAL - PEÇAS, ÓLEO E CALIBRAÇÃO DOS "
        "EQUIPAMENTOS DA LI";
    // Two lines are expected because both items of entry 3206 were given the same complement.
    EXPECT_EQ(histories, (std::vector<std::string>{expected, expected}));
}

// FX09 is missing from both lists because entry 3207 has items in the inactive account 1019 alone.
// FX10 needs branch 2, where both items of 3208 are. FX12 stays without that branch, since 3204
// keeps its debit outside it.
TEST_F(EcdLedgerAndHistoriesTest, HistoriesAreThoseOfEntriesWithAnActiveItemInASelectedBranch)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> branches;
        std::vector<std::string> histories; // I075 lines' codes, in the file's order
    };
    const Case cases[] = {
        {"the head office and branch 1",
         {"0", "1"},
         {"FX01", "FX03", "FX04", "FX11", "FX12", "FX#39#3902"}},
        {"every branch",
         {"0", "1", "2"},
         {"FX01", "FX03", "FX04", "FX05", "FX10", "FX11", "FX12", "FX#39#3902"}},
    };
    ScopedSql entries(kEntries, kRemoveEntries);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Created inside the loop so that each case reads a book from its own folder, while the
        // entries above serve both.
        TempFolder folder;
        EcdParameters p = bookParameters(folder);
        p.branchLines = c.branches;
        generate(p);
        std::vector<std::string> codes;
        for (const auto& line : EcdFile::read(p.target).records("I075"))
            codes.push_back(fieldsOf(line).at(1));
        // Compares order and repetition too: FX12 belongs to entries 3204 and 3206 but must be
        // listed once.
        EXPECT_EQ(codes, c.histories);
    }
}

} // namespace
