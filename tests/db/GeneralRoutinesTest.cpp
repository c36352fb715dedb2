/*
 * Runs the database's general SQL routines through a shared connection and compares what they
 * return, as text, with tables of expected values. Most checks are a one-value select sent through
 * the scalar helper. The error wording test first makes real statements fail and then feeds their
 * messages back to the routine that rewords them. Tests that need rows insert them and delete them
 * at the end, because later tests use the same connection and would meet what was left behind.
 */
#include "TestDatabase.h"
#include "platform/db/DatabaseError.h"

#include <gtest/gtest.h>

using norva::db::Connection;
using norva::db::DatabaseError;
using norva::test::TestDatabase;

namespace {

// Hands out a reference to the one shared connection, so session state such as a temporary table
// lasts from one statement to the next.
Connection& db()
{
    return TestDatabase::instance().conn();
}

// Binds the shared connection to the common helper. A null result arrives as the text "<null>",
// which is what the tables below expect for it.
std::string scalar(const std::string& sql, const std::vector<norva::db::Param>& params = {})
{
    return norva::test::scalar(db(), sql, params);
}

// The raw text a real statement fails with, as the error dialog receives it.
std::string failureOf(const std::string& sql)
{
    // ADD_FAILURE is used because FAIL returns from the function without a value and so can't be
    // used where a string is returned. The test is marked failed, but the remaining cases still
    // run.
    try {
        db().exec(sql);
    } catch (const DatabaseError& e) {
        return e.what();
    }
    ADD_FAILURE() << "statement did not fail: " << sql;
    return {};
}

} // namespace

TEST(GeneralRoutines, rightsComeFromTheLoginsRowAndAnUnknownLoginMayDoNothing)
{
    // The three flags are joined in the order insert, update, delete, and 1 means the action is
    // barred. PostgreSQL's concat skips nulls, so a flag that came back null would shorten the
    // text and fail the comparison.
    const char* rights =
        "select concat(norva.pkg_norva_get_no_insert(), norva.pkg_norva_get_no_update(),"
        " norva.pkg_norva_get_no_delete())";
    // The first expectation is about a login without a row, so a row for the session's user must
    // be gone before it.
    db().exec("delete from norva.usuario where usuario = session_user");
    EXPECT_EQ(scalar(rights), "111");

    // Only the middle flag is set, so "010" also shows that each function reads its own column;
    // three equal values would hide a mix-up.
    db().exec("insert into norva.usuario (usuario, nome, no_insert, no_update, no_delete) "
              "values (session_user, 'Teste', 0, 1, 0)");
    EXPECT_EQ(scalar(rights), "010");
    db().exec("delete from norva.usuario where usuario = session_user");
}

TEST(GeneralRoutines, aCompanyIsPermittedThroughItsGrantOrThroughAllCompanies)
{
    db().exec("insert into norva_fis.empresa (codigo_empresa, razao_social) values "
              "(901, 'Permitida'), (902, 'Outra')");
    // todas_empresas is left to its default here. The refusal of 902 below shows that the default
    // doesn't open all companies.
    db().exec("insert into norva.usuario (usuario, nome) values (session_user, 'Teste')");
    db().exec(
        "insert into norva.usuario_empresa (usuario, codigo_empresa) values (session_user, 901)");

    // Three situations: 901 has a grant, 902 exists without one, and 999 isn't among the companies
    // inserted here. The view must agree with the function and list 901 alone.
    EXPECT_EQ(scalar("select norva.permissao_empresa(901)"), "1");
    EXPECT_EQ(scalar("select norva.permissao_empresa(902)"), "0");
    EXPECT_EQ(scalar("select norva.permissao_empresa(999)"), "0");
    EXPECT_EQ(scalar("select string_agg(codigo_empresa::text, ',') from norva.empresas_permitidas "
                     "where codigo_empresa > 900"),
              "901");

    // No grant is added for 902, so its answer can turn from 0 to 1 only through this flag.
    db().exec("update norva.usuario set todas_empresas = 'S' where usuario = session_user");
    EXPECT_EQ(scalar("select norva.permissao_empresa(902)"), "1");

    db().exec("delete from norva.usuario where usuario = session_user");
    db().exec("delete from norva_fis.empresa where codigo_empresa in (901, 902)");
}

TEST(GeneralRoutines, serverErrorsAreWordedForTheUser)
{
    // The constraints are left unnamed, so PostgreSQL names them erro_teste_pkey and
    // erro_teste_valor_check, the names quoted in the expected messages. Renaming the table or the
    // valor column changes those texts.
    db().exec("create table pg_temp.erro_teste (id int primary key, nome varchar(3) not null, "
              "valor numeric(5,2), check (valor > 0))");
    // This row gives the duplicate key case something to collide with. The branch inserted below
    // does the same for the refused delete of company 903.
    db().exec("insert into pg_temp.erro_teste values (1, 'a', 1)");
    db().exec("insert into norva_fis.empresa (codigo_empresa, razao_social) values (903, 'FK')");
    db().exec("insert into norva_fis.filial (id_filial, codigo_empresa, codigo_empresa_filial, "
              "codigo_filial) values (903, 903, 903, 1)");

    struct Case
    {
        std::string raw;
        std::string shown;
    };
    // The failing statements run while this array is being filled, so the rows above must already
    // exist. 'abcd' has four characters against varchar(3), hence the 3 in its message. The last
    // three texts are written out by hand, and they show that the ERROR and ORA prefixes and the
    // CONTEXT part are dropped.
    const Case cases[] = {
        {failureOf("insert into pg_temp.erro_teste values (1, 'b', 1)"),
         "Registro duplicado: já existe um registro com os mesmos dados (erro_teste_pkey)."},
        {failureOf("insert into pg_temp.erro_teste (id) values (2)"),
         "O campo nome é de preenchimento obrigatório."},
        {failureOf("insert into pg_temp.erro_teste values (3, 'c', -1)"),
         "O valor informado não é permitido (regra erro_teste_valor_check)."},
        {failureOf("insert into pg_temp.erro_teste values (4, 'abcd', 1)"),
         "O texto informado é maior que o permitido (3 caracteres)."},
        {failureOf("select 'doze'::numeric"), "O valor \"doze\" não é um número válido."},
        {failureOf("select '31/02/2022'::date"), "A data \"31/02/2022\" não é válida."},
        {failureOf("delete from norva_fis.empresa where codigo_empresa = 903"),
         "O registro não pode ser excluído ou alterado porque é usado em filial."},
        {failureOf("insert into norva_fis.filial (id_filial, codigo_empresa, "
                   "codigo_empresa_filial, codigo_filial) values (904, 777, 903, 2)"),
         "O registro faz referência a um dado que não está cadastrado "
         "(filial_codigo_empresa_fkey)."},
        {"server closed the connection unexpectedly This probably means the server terminated",
         "A conexão com o banco de dados foi perdida. Feche o sistema e entre novamente."},
        {"ERROR:  A apuração já está fechada.\nCONTEXT: PL/pgSQL function",
         "A apuração já está fechada."},
        {"ORA-20001: Saldo insuficiente", "Saldo insuficiente"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scalar("select norva.pkg_erro_mensagem_erro($1)", {c.raw}), c.shown) << c.raw;

    // A null message gives null back, not a sentence.
    EXPECT_EQ(scalar("select norva.pkg_erro_mensagem_erro($1)", {std::nullopt}), "<null>");
    // The branch goes first, since deleting a company still used by a branch is refused, as one of
    // the cases shows.
    db().exec("delete from norva_fis.filial where id_filial = 903");
    db().exec("delete from norva_fis.empresa where codigo_empresa = 903");
}

TEST(GeneralRoutines, documentsAreFormattedAndNumbersParsed)
{
    struct Case
    {
        std::string sql;
        norva::db::Param arg;
        std::string expected;
    };
    // Short numbers are padded: 2345678000195 has 13 digits and gains a leading zero. Text that
    // doesn't fit, such as 15 digits or ISENTO, comes back unchanged. In safe_to_number a comma
    // makes the dots grouping marks, so 1.234,56 gives 1234.56, while without a comma the dot in
    // -12.5 is the decimal point. Unreadable input gives null, not an error.
    const Case cases[] = {
        {"select norva.formata_cnpj($1)", "12345678000195", "12.345.678/0001-95"},
        {"select norva.formata_cnpj($1)", "12.345.678/0001-95", "12.345.678/0001-95"},
        {"select norva.formata_cnpj($1)", "2345678000195", "02.345.678/0001-95"},
        {"select norva.formata_cnpj($1)", "123456789012345", "123456789012345"},
        {"select norva.formata_cnpj($1)", std::nullopt, "<null>"},
        {"select norva.formata_cpf($1)", "12345678909", "123.456.789-09"},
        {"select norva.formata_cpf($1)", "ISENTO", "ISENTO"},
        {"select norva.so_numero($1)", "0012-A.3", "00123"},
        {"select norva_fis.safe_to_number($1)", "1.234,56", "1234.56"},
        {"select norva_fis.safe_to_number($1)", "93,01", "93.01"},
        {"select norva_fis.safe_to_number($1)", "-12.5", "-12.5"},
        {"select norva_fis.safe_to_number($1)", " 7 ", "7"},
        {"select norva_fis.safe_to_number($1)", "12a", "<null>"},
        {"select norva_fis.safe_to_number($1)", "1,2,3", "<null>"},
        {"select norva_fis.safe_to_number($1)", ",", "<null>"},
        {"select norva_fis.safe_to_number($1)", "", "<null>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scalar(c.sql, {c.arg}), c.expected) << c.sql << " " << c.arg.value_or("null");
}

TEST(GeneralRoutines, layoutVersionsFollowTheOfficialCalendars)
{
    struct Case
    {
        std::string start;
        int situation;
        std::string ecd;
        std::string ecf;
    };
    // The rows sit on both sides of a change: 2012-12-31 still gives 1.00 and the next day 2.00.
    // The situation can change the second version for the same date: 2015-03-01 gives 0002 with 0
    // and 0001 with 1.
    const Case cases[] = {
        {"2008-01-01", 0, "1.00", "0001"}, {"2012-12-31", 0, "1.00", "0001"},
        {"2013-01-01", 0, "2.00", "0001"}, {"2014-01-01", 0, "3.00", "0001"},
        {"2015-03-01", 0, "4.00", "0002"}, {"2015-03-01", 1, "4.00", "0001"},
        {"2019-01-01", 0, "8.00", "0006"}, {"2020-01-01", 0, "9.00", "0007"},
        {"2021-01-01", 0, "9.00", "0008"}, {"2022-01-01", 0, "9.00", "0009"},
        {"2022-06-01", 2, "9.00", "0008"}, {"2023-05-01", 5, "9.00", "0009"},
        {"2024-01-01", 0, "9.00", "0009"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            scalar("select norva_fis.pkg_apuracao_contabil_buscaversaoecd($1::date)", {c.start}),
            c.ecd)
            << c.start;
        EXPECT_EQ(scalar("select norva_fis.pkg_apuracao_contabil_buscaversaoecf($1::date, $2)",
                         {c.start, std::to_string(c.situation)}),
                  c.ecf)
            << c.start << " situation " << c.situation;
    }
    // A missing date must raise an error, so a caller can't carry on with an empty version.
    EXPECT_THROW(db().exec("select norva_fis.pkg_apuracao_contabil_buscaversaoecd(null)"),
                 DatabaseError);
}
