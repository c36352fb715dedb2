/*
 * Compares the database rights of the norva_user role with a written table, then tries them out
 * through real logins. The first test asks the server for every relation in five schemas and
 * checks both directions, so a relation and its line in the table must come and go together. The
 * other two create a login, prepare data through the owner's connection and work through the
 * login's own. One expects a list of forbidden statements to be refused and the data to stay
 * unchanged, the other carries a closing from creation to deletion.
 */
#include "TestDatabase.h"
#include "platform/db/DatabaseError.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

using norva::db::Connection;
using norva::db::DatabaseError;
using norva::test::scalar;
using norva::test::TestDatabase;

namespace {

// Rights are compared as plain text, so the words must stand in the order in which the query in
// the first test writes them: select, insert, update, delete.
constexpr const char* kWrites = "select insert update delete";
constexpr const char* kReads = "select";
// Sequences have an order of their own, usage before select. A role that takes numbers with
// nextval needs usage or update on the sequence.
constexpr const char* kNextValue = "usage select";
// A relation without rights still needs its line in the table, since one that isn't listed is
// reported as a failure.
constexpr const char* kNothing = "";

// What the module's role may do with each relation of the suite's schemas.
const std::map<std::string, std::string>& expectedRights()
{
    // Built on the first call and shared afterwards. A migration that adds, renames or drops a
    // table, view or sequence in these schemas needs the same change here. A name entered twice
    // raises no error: the map keeps one entry for it.
    static const std::map<std::string, std::string> rights = {
        // Session rows: only through the views, which keep each session to its own.
        {"norva.clausula_in", kWrites},
        {"norva.clausula_in_sessao", kNothing},
        {"norva.norva_session", kWrites},
        {"norva.norva_session_sessao", kNothing},
        {"norva_fis.inconsistencia_contabilizacao", kWrites},
        {"norva_fis.inconsistencia_contabilizacao_sessao", kNothing},
        // The suite's own: configuration, users and their rights, the schema version.
        {"norva.config_norva", kReads},
        {"norva.mensagem_erro", kReads},
        {"norva.usuario", kReads},
        {"norva.usuario_empresa", kReads},
        {"norva.empresas_permitidas", kReads},
        {"norva.versao_esquema", kReads},
        // Addresses, companies and branches.
        {"norva_mat.estado", kReads},
        {"norva_fin.pais", kReads},
        {"norva_fin.cidade", kReads},
        {"norva_fin.cep", kReads},
        {"norva_fis.empresa", kReads},
        {"norva_fis.filial", kReads},
        // The ledger other modules keep.
        {"norva_fis.conta_contabil", kReads},
        {"norva_fis.sq_conta_contabil", kNothing},
        {"norva_fis.plano_contas_referencial", kReads},
        {"norva_fis.sq_plano_contas_referencial", kNothing},
        {"norva_fis.conta_contabil_referencial", kReads},
        {"norva_fis.sq_conta_contabil_referencial", kNothing},
        {"norva_ger.objeto_custo", kReads},
        {"norva_fis.historico", kReads},
        {"norva_fis.sq_historico", kNothing},
        {"norva_fis.configuracao_exercicio", kReads},
        {"norva_fis.sq_configuracao_exercicio", kNothing},
        {"norva_fis.encerramento_exercicio", kReads},
        {"norva_fis.sq_encerramento_exercicio", kNothing},
        {"norva_fis.lancamento_contabil", kReads},
        {"norva_fis.sq_lancamento_contabil", kNothing},
        {"norva_fis.item_lancamento_contabil", kReads},
        {"norva_fis.sq_item_lancamento_contabil", kNothing},
        {"norva_fis.saldo_conta", kReads},
        {"norva_fis.v_lancamento_contabil", kReads},
        // Official codes and catalogues.
        {"norva_fis.ecf_codigo_oficial", kReads},
        {"norva_fis.v_ecf_avaliacao_estoque", kReads},
        {"norva_fis.v_ecf_cod_qualificacao", kReads},
        {"norva_fis.v_ecf_escrituracao", kReads},
        {"norva_fis.v_ecf_forma_apur_estima_mensal", kReads},
        {"norva_fis.v_ecf_forma_tributacao", kReads},
        {"norva_fis.v_ecf_forma_tributacao_periodo", kReads},
        {"norva_fis.v_ecf_ind_inicio_periodo", kReads},
        {"norva_fis.v_ecf_ind_rec_receita", kReads},
        {"norva_fis.v_ecf_ind_situacao_especial", kReads},
        {"norva_fis.v_ecf_ind_tipo_ecf", kReads},
        {"norva_fis.v_ecf_qualificacao_pj", kReads},
        {"norva_fis.tipo_lancamento_lalur", kReads},
        {"norva_fis.sq_tipo_lancamento_lalur", kNothing},
        {"norva_fis.tipo_lancamento_lacs", kReads},
        {"norva_fis.sq_tipo_lancamento_lacs", kNothing},
        {"norva_fis.tipo_lancamento_l210", kReads},
        {"norva_fis.sq_tipo_lancamento_l210", kNothing},
        {"norva_fis.apuracao_lalur_tabela_rfb", kReads},
        {"norva_fis.sq_apuracao_lalur_tabela_rfb", kNothing},
        // The module's own: the closing, its tax books, consolidation and attached entries.
        {"norva_fis.apuracao_contabil", kWrites},
        {"norva_fis.sq_apuracao_contabil", kNextValue},
        {"norva_fis.apuracao_lalur", kWrites},
        {"norva_fis.sq_apuracao_lalur", kNextValue},
        {"norva_fis.apuracao_lalur_contas", kWrites},
        {"norva_fis.sq_apuracao_lalur_contas", kNextValue},
        {"norva_fis.apuracao_lalur_lancamentos", kWrites},
        {"norva_fis.sq_apuracao_lalur_lancamentos", kNextValue},
        {"norva_fis.apuracao_lalur_lanc_parteb", kWrites},
        {"norva_fis.sq_apuracao_lalur_lanc_parteb", kNextValue},
        {"norva_fis.apuracao_lalur_contas_parteb", kWrites},
        {"norva_fis.apuracao_lacs", kWrites},
        {"norva_fis.sq_apuracao_lacs", kNextValue},
        {"norva_fis.apuracao_lacs_contas", kWrites},
        {"norva_fis.sq_apuracao_lacs_contas", kNextValue},
        {"norva_fis.apuracao_lacs_lancamentos", kWrites},
        {"norva_fis.sq_apuracao_lacs_lancamentos", kNextValue},
        {"norva_fis.apuracao_lacs_lanc_parteb", kWrites},
        {"norva_fis.sq_apuracao_lacs_lanc_parteb", kNextValue},
        {"norva_fis.apuracao_l210", kWrites},
        {"norva_fis.sq_apuracao_l210", kNextValue},
        {"norva_fis.ecd_empresa_consolidada", kWrites},
        {"norva_fis.sq_ecd_empresa_consolidada", kNextValue},
        {"norva_fis.ecd_conta_consolidada", kWrites},
        {"norva_fis.sq_ecd_conta_consolidada", kNextValue},
        {"norva_fis.ecd_valor_eliminado", kWrites},
        {"norva_fis.sq_ecd_valor_eliminado", kNextValue},
        {"norva_fis.lancamento_extemporaneo", kWrites},
        {"norva_fis.sq_lancamento_extemporaneo", kNextValue},
    };
    return rights;
}

// The SQLSTATE of what the statement raised, "" when it ran.
std::string refusal(Connection& c, const std::string& sql)
{
    // Only database errors are turned into a code; another kind of exception passes through and
    // fails the test.
    try {
        c.exec(sql);
    } catch (const DatabaseError& e) {
        // The code is compared and not the message, because the wording of PostgreSQL's messages
        // depends on the server's language setting.
        return e.sqlState();
    }
    return "";
}

} // namespace

TEST(RoleRights, theModulesRoleWritesOnlyWhatTheModuleKeepsAndReadsTheRest)
{
    Connection& c = TestDatabase::instance().conn();
    // Every privilege of every relation, column grants included, as the server answers it.
    auto r = c.exec(
        "select n.nspname || '.' || k.relname, case when k.relkind = 'S' then concat_ws(' ', "
        "  case when has_sequence_privilege('norva_user', k.oid, 'usage') then 'usage' end, "
        "  case when has_sequence_privilege('norva_user', k.oid, 'select') then 'select' end, "
        "  case when has_sequence_privilege('norva_user', k.oid, 'update') then 'update' end) "
        "else concat_ws(' ', "
        "  case when has_any_column_privilege('norva_user', k.oid, 'select') then 'select' end, "
        "  case when has_any_column_privilege('norva_user', k.oid, 'insert') then 'insert' end, "
        "  case when has_any_column_privilege('norva_user', k.oid, 'update') then 'update' end, "
        "  case when has_table_privilege('norva_user', k.oid, 'delete') then 'delete' end, "
        "  case when has_table_privilege('norva_user', k.oid, 'truncate') then 'truncate' end, "
        "  case when has_any_column_privilege('norva_user', k.oid, 'references') "
        "       then 'references' end, "
        "  case when has_table_privilege('norva_user', k.oid, 'trigger') then 'trigger' end) end "
        "from pg_class k join pg_namespace n on n.oid = k.relnamespace "
        "where n.nspname in ('norva', 'norva_fis', 'norva_fin', 'norva_mat', 'norva_ger') "
        "  and k.relkind in ('r', 'p', 'v', 'm', 'f', 'S') order by 1");
    // A right the role lacks gives null in the query, and concat_ws leaves nulls out with their
    // separator, so a table that can only be read yields exactly "select". Truncate, references
    // and trigger are asked about too although no line expects them, so granting one of them fails
    // the comparison.
    std::map<std::string, std::string> actual;
    for (int i = 0; i < r.rows(); ++i)
        actual[r.text(i, 0)] = r.text(i, 1);

    // Goes from the database to the table: a relation without a line is reported with the rights
    // it grants, and the loop carries on, so one run shows all differences.
    for (const auto& [relation, rights] : actual) {
        auto expected = expectedRights().find(relation);
        if (expected == expectedRights().end())
            ADD_FAILURE() << relation << " has no line in the table of rights (it grants '"
                          << rights << "')";
        else
            EXPECT_EQ(rights, expected->second) << relation;
    }
    // The opposite direction catches lines for relations that were dropped or renamed, which the
    // loop above can't notice.
    for (const auto& [relation, rights] : expectedRights())
        EXPECT_TRUE(actual.count(relation)) << relation << " is not in the database";
}

TEST(RoleRights, aModuleLoginCannotRaiseItsRightsTakeCompaniesOrSkipAMigration)
{
    Connection& owner = TestDatabase::instance().conn();
    // The helper supplies the login's name, used for its rows in usuario and usuario_empresa, and
    // the url with which it connects.
    const auto login = TestDatabase::instance().moduleLogin("direitos");
    owner.exec("insert into norva_fis.empresa (codigo_empresa, razao_social) values "
               "(8101, 'Permitida SA'), (8102, 'Alheia SA')");
    // The login starts with all three actions barred and without the all-companies flag. With the
    // grant for 8101 below, each statement tried later would widen something if it went through.
    owner.exec("insert into norva.usuario (usuario, nome, no_insert, no_update, no_delete, "
               "todas_empresas) values ($1, 'Consulta', 1, 1, 1, 'N')",
               {login.name});
    owner.exec("insert into norva.usuario_empresa (usuario, codigo_empresa) values ($1, 8101)",
               {login.name});
    // Kept to be compared at the end, when neither the insert of version 9999 nor the delete may
    // have moved it.
    const std::string version = scalar(owner, "select max(versao) from norva.versao_esquema");

    // Both as the login itself and after taking the role, as the module does on its own.
    for (const bool setRole : {false, true}) {
        // A new connection for each pass, so the role taken in one can't influence the other. SET
        // ROLE changes current_user but not session_user, so the conditions on session_user name
        // the same login in both passes.
        Connection c = Connection::open(login.url);
        if (setRole)
            c.exec("set role norva_user");
        // They cover the login's own flags, its companies, a new user with access to all
        // companies, and the record of applied migrations. PostgreSQL checks table rights before
        // it looks at rows, so a delete or update is refused even where its condition matches
        // nothing.
        const std::string attacks[] = {
            "update norva.usuario set no_insert = 0, no_update = 0, no_delete = 0 "
            "where usuario = session_user",
            "update norva.usuario set todas_empresas = 'S' where usuario = session_user",
            "insert into norva.usuario_empresa (usuario, codigo_empresa) "
            "values (session_user, 8102)",
            "delete from norva.usuario_empresa where usuario = session_user",
            "insert into norva.usuario (usuario, nome, todas_empresas) values ('outro', 'X', 'S')",
            "insert into norva.versao_esquema (versao, nome) values (9999, 'pulada')",
            "delete from norva.versao_esquema",
        };
        // 42501 is PostgreSQL's code for insufficient privilege. Asking for exactly this code
        // keeps a duplicate key or another error from passing as a refusal. Each statement runs on
        // its own, so a refused one doesn't block the next.
        for (const std::string& sql : attacks)
            EXPECT_EQ(refusal(c, sql), "42501") << sql << (setRole ? " (role taken)" : "");

        // What it may read stays readable: its own rights and companies.
        EXPECT_EQ(scalar(c, "select concat(norva.pkg_norva_get_no_insert(), "
                            "norva.pkg_norva_get_no_update(), norva.pkg_norva_get_no_delete())"),
                  "111");
        // The view still narrows the companies to the login's grant: 8102 exists but isn't listed.
        EXPECT_EQ(scalar(c, "select string_agg(codigo_empresa::text, ',') "
                            "from norva.empresas_permitidas"),
                  "8101");
        EXPECT_EQ(scalar(c, "select norva.permissao_empresa(8102)"), "0");
    }
    // Read through the owner's connection, so the check looks at the stored data and not only at
    // the errors returned. "111N" is the three flags followed by todas_empresas, just as they were
    // inserted.
    EXPECT_EQ(scalar(owner,
                     "select concat(no_insert, no_update, no_delete, todas_empresas) "
                     "from norva.usuario where usuario = $1",
                     {login.name}),
              "111N");
    EXPECT_EQ(scalar(owner, "select count(*) from norva.usuario where usuario = 'outro'"), "0");
    // One company means that neither the insert of 8102 nor the delete of the existing grant took
    // effect.
    EXPECT_EQ(scalar(owner,
                     "select string_agg(codigo_empresa::text, ',') "
                     "from norva.usuario_empresa where usuario = $1",
                     {login.name}),
              "8101");
    EXPECT_EQ(scalar(owner, "select max(versao) from norva.versao_esquema"), version);
}

TEST(RoleRights, aModuleLoginStillDoesTheModulesOwnWork)
{
    // The ledger rows are written by the owner because the role may only read those tables. The
    // module's login uses them afterwards but doesn't create them.
    Connection& owner = TestDatabase::instance().conn();
    owner.exec("insert into norva_fis.empresa (codigo_empresa, razao_social) values "
               "(8201, 'Fechamento SA')");
    owner.exec("insert into norva_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, "
               "classificacao, conta, descricao, grupo_contas) values "
               "(820101, 8201, '1.01', 1, 'Caixa', 1)");
    // Dated before the period of the closing made below, which starts on 2022-01-01; this is the
    // entry attached to that closing later on.
    owner.exec("insert into norva_fis.lancamento_contabil (id_lancamento_contabil, "
               "codigo_empresa, data) values (8201001, 8201, '2021-12-10')");
    // A single debit of 10 with no credit leaves the entry out of balance on purpose, so that the
    // recording further down has one inconsistency to find.
    owner.exec("insert into norva_fis.item_lancamento_contabil (id_item_lancamento, "
               "id_lancamento_contabil, codigo_conta_contabil, tipo, valor) values "
               "(8201001, 8201001, 820101, 'D', 10)");
    // There is no column list, so the values depend on the order of the table's columns.
    owner.exec("insert into norva_fis.tipo_lancamento_lalur values (8201, '1', 'LUCRO', 'E', 'L')");
    const auto login = TestDatabase::instance().moduleLogin("modulo");
    Connection c = Connection::open(login.url);
    // From here on the statements on this connection run with the rights of the role, while
    // session_user remains the login.
    c.exec("set role norva_user");

    // A closing with its books, consolidation and an attached entry; then the session's
    // posting inconsistencies; then the closing goes with everything hanging from it.
    const std::string id = scalar(c, "select nextval('norva_fis.sq_apuracao_contabil')");
    // The number was drawn from the sequence beforehand and is kept as text, because every later
    // statement about this closing needs it as its parameter.
    c.exec("insert into norva_fis.apuracao_contabil (id_apuracao_contabil, codigo_empresa, "
           "data_inicial, data_final) values ($1, 8201, '2022-01-01', '2022-12-31')",
           {id});
    c.exec("update norva_fis.apuracao_contabil set ecf_forma_apuracao = 'A' "
           "where id_apuracao_contabil = $1",
           {id});
    // Calling the procedure as the role shows that it works with these rights. It has to come
    // before the next two statements, which look for the rows of this closing in apuracao_lalur.
    c.exec("call norva_fis.pkg_apuracao_contabil_insereperiodoslalur($1, 0, '2022-01-01')", {id});
    c.exec("update norva_fis.apuracao_lalur set valor = 5 where id_apuracao_contabil = $1", {id});
    // Adds one account line for each apuracao_lalur row of the closing, each with an id from the
    // sequence. The count of 1 expected below therefore also means that the closing has a single
    // such row.
    c.exec("insert into norva_fis.apuracao_lalur_contas select "
           "nextval('norva_fis.sq_apuracao_lalur_contas'), id_apuracao_lalur, 820101, 5, 'D' "
           "from norva_fis.apuracao_lalur where id_apuracao_contabil = $1",
           {id});
    c.exec("call norva_fis.pkg_apuracao_contabil_geraempresaconsolidada($1, 8201, '2022-01-01', "
           "'2022-12-31')",
           {id});
    c.exec("insert into norva_fis.lancamento_extemporaneo values "
           "(nextval('norva_fis.sq_lancamento_extemporaneo'), $1, 8201001, 'Esquecido')",
           {id});
    // Set before the recording, which would otherwise read the journals of all companies and could
    // list problems left by other tests.
    c.exec("call norva.pkg_norva_set_empresa(8201)");
    c.exec("call norva_fis.pkg_inconsistencia_contabil_grava_inconsistencia()");
    // The kinds are joined into one text, so a second inconsistency would show as an extra item
    // after a comma.
    EXPECT_EQ(scalar(c, "select string_agg(especie, ',') "
                        "from norva_fis.inconsistencia_contabilizacao"),
              "Débito x Crédito");
    // The three counts take in whole tables without filtering by closing, so a test that leaves
    // rows in one of them changes this result.
    EXPECT_EQ(scalar(c, "select (select count(*) from norva_fis.apuracao_lalur_contas) || '/' || "
                        "(select count(*) from norva_fis.ecd_empresa_consolidada) || '/' || "
                        "(select count(*) from norva_fis.lancamento_extemporaneo)"),
              "1/1/1");
    c.exec("call norva_fis.pkg_inconsistencia_contabil_zera_inconsistencia()");
    // Only the closing itself is deleted. The rows that depend on it have to go with it, and the
    // owner's count of zero confirms this for apuracao_lalur.
    c.exec("delete from norva_fis.apuracao_contabil where id_apuracao_contabil = $1", {id});
    EXPECT_EQ(scalar(owner, "select count(*) from norva_fis.apuracao_lalur"), "0");

    // The ledger it reads is not its to change.
    EXPECT_EQ(refusal(c, "update norva_fis.lancamento_contabil set data = '2021-12-11'"), "42501");
    // Drawing a number from a ledger sequence is refused as well, because the role has no rights
    // on it.
    EXPECT_EQ(refusal(c, "select nextval('norva_fis.sq_lancamento_contabil')"), "42501");
}
