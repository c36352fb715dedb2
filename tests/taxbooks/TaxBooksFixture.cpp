/*
 * Prepares the database and the open closings on which the tax book tests work, and gives them
 * helpers for periods, line values and modal dialogs. The reference rows are inserted once per
 * process, while the closings of company 61 are deleted and created anew for each test. During a
 * test the errors reported by the user interface are collected in m_errors, and TearDown fails if
 * one is left there. Tests choose a closing with goTo and create its lines with createPeriods
 * before they read or set values.
 */
#include "TaxBooksFixture.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace norva::test {

namespace {

// Reference data shared by all tests. The LACS line types are copied from the LALUR ones, so ids
// and codes are equal in both books. The database user gets its restrictions set to 0, even if it
// existed before. Code 9.99 has an end date in 2019 so that tests have a code that is no longer in
// force.
const char* const fixtureSql = R"SQL(
insert into norva_fis.empresa (codigo_empresa, razao_social) values (61, 'Lucro Real S.A.');
insert into norva.usuario (usuario, nome, no_insert, no_update, no_delete, todas_empresas)
values (session_user, 'Teste', 0, 0, 0, 'S')
on conflict (usuario) do update set no_insert = 0, no_update = 0, no_delete = 0;
insert into norva_fis.tipo_lancamento_lalur
       (id_tipo_lancamento_lalur, codigo_lancamento, descricao_lancamento, tipo, tipo_lancamento)
values (1, '1', 'Rótulo', 'R', 'R'), (2, '2', 'Lucro', 'CNA', 'L'), (3, '6', 'Adição', 'E', 'A'),
       (4, '7', 'Adição alterável', 'CA', 'A'), (5, '93', 'Total das adições', 'CNA', 'A'),
       (6, '168', 'Total das exclusões', 'CNA', 'E'), (7, '169', 'Lucro ajustado', 'CNA', 'L');
insert into norva_fis.tipo_lancamento_lacs select * from norva_fis.tipo_lancamento_lalur;
insert into norva_fis.tipo_lancamento_l210
       (id_tipo_lancamento_l210, codigo_lancamento, descricao_lancamento, tipo)
values (1, '1', 'Custos', 'R'), (2, '2', 'Matéria-prima', 'E'), (3, '3', 'Embalagens', 'E'),
       (4, '30', 'Estornos', 'E'), (5, '31', 'Consumo', 'CNA'), (6, '37', 'Mão de obra', 'CNA'),
       (7, '66', 'Outros', 'CNA'), (8, '69', 'Custo de produção', 'CNA'),
       (9, '98', 'Serviços', 'CNA'), (10, '99', 'Custo total', 'CNA');
insert into norva_fis.apuracao_lalur_tabela_rfb (id_apuracao_lalur_tabela_rfb, codigo_tabela_rfb,
       descricao, tributo, data_inicio_vigencia, data_fim_vigencia)
values (1, '1.01', 'Prejuízo fiscal', 'I', date '2014-01-01', null),
       (2, '2.01', 'Base de cálculo negativa', 'C', date '2014-01-01', null),
       (3, '9.99', 'Código extinto', 'A', date '2014-01-01', date '2019-12-31');
)SQL";

} // namespace

void TaxBooksFixture::SetUpTestSuite()
{
    ModuleDatabaseTest::SetUpTestSuite();
    // The framework calls this once for each suite that uses the fixture. The flag is shared by
    // them, so the rows are not inserted a second time.
    static bool done = false;
    if (!std::exchange(done, true))
        conn().exec(fixtureSql);
}

void TaxBooksFixture::SetUp()
{
    // Part B entries hold their accounts: they go first.
    conn().exec("delete from norva_fis.apuracao_lalur_lanc_parteb;"
                "delete from norva_fis.apuracao_lacs_lanc_parteb;"
                "delete from norva_fis.apuracao_contabil where codigo_empresa = 61");
    // Three closings of different kinds: 9601 is the open year 2022 in quarters, 9602 the open
    // year 2021 with the other form of assessment, and 9603 the year 2020, closed by a user.
    conn().exec("insert into norva_fis.apuracao_contabil (id_apuracao_contabil, codigo_empresa,"
                " data_inicial, data_final, ecf_forma_apuracao, ecf_forma_trib_per,"
                " data_fechamento, usuario_fechamento) values"
                " (9601, 61, date '2022-01-01', date '2022-12-31', 'T', 'R', null, null),"
                " (9602, 61, date '2021-01-01', date '2021-12-31', 'A', 'R', null, null),"
                " (9603, 61, date '2020-01-01', date '2020-12-31', 'T', 'R',"
                "  date '2021-03-31', 'contador')");
    // Errors are recorded instead of shown, since a message box would stop the run. The handler
    // refers to this object, so the previous one is kept and has to be restored in TearDown.
    m_previousHandler = ui::setErrorHandler(
        [this](std::exception_ptr error) { m_errors << ui::exceptionMessage(error); });
    m_closings = std::make_unique<db::Dataset>(
        conn(), "select * from norva_fis.apuracao_contabil where codigo_empresa = 61"
                " order by id_apuracao_contabil");
    // The only statement given is an update that writes ecf_forma_apuracao. It finds the row by
    // the id it had before the edit.
    m_closings->setUpdateSql(
        db::UpdateSql({},
                      "update norva_fis.apuracao_contabil set ecf_forma_apuracao ="
                      " :ecf_forma_apuracao where id_apuracao_contabil = :OLD_ID_APURACAO_CONTABIL",
                      {}));
    m_closings->open();
    m_row = std::make_unique<ui::DataSource>(m_closings.get());
}

void TaxBooksFixture::TearDown()
{
    // The data source points to the dataset and has to go before it.
    m_row.reset();
    m_closings.reset();
    ui::setErrorHandler(m_previousHandler);
    // A test that provokes an error must check it and clear the list itself, otherwise it fails
    // here. A transaction left open is a failure too, because it would reach into the next test on
    // the same connection.
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join('\n').toStdString();
    EXPECT_FALSE(conn().inTransaction());
}

// The closing has to be one of company 61, as the dataset holds no others. A failed assertion
// leaves this method but not the calling test.
void TaxBooksFixture::goTo(long long closing)
{
    ASSERT_TRUE(m_closings->locate("id_apuracao_contabil", db::Value(closing))) << closing;
}

// Creates the periods of all three books with the database's own procedures. The form of
// assessment and the start date are read from the stored closing: 9601 passes 1 for quarterly and
// 2022-01-01, while 9602 passes 0 and 2021-01-01.
void TaxBooksFixture::createPeriods(long long closing)
{
    const std::string id = std::to_string(closing);
    const std::string quarterly =
        scalar("select (ecf_forma_apuracao = 'T')::int from norva_fis.apuracao_contabil"
               " where id_apuracao_contabil = $1::bigint",
               {id});
    const std::string start = scalar("select data_inicial from norva_fis.apuracao_contabil"
                                     " where id_apuracao_contabil = $1::bigint",
                                     {id});
    for (const char* book : {"insereperiodoslalur", "insereperiodoslacs", "insere_periodos_l210"})
        conn().exec(std::string("call norva_fis.pkg_apuracao_contabil_") + book +
                        "($1::bigint, $2::integer, $3::date)",
                    {id, quarterly, start});
}

// Reads one line's value as text, found by closing, start of its period and line code. The book
// name becomes part of table and column names, which cannot be parameters, so it has to be lalur,
// lacs or l210.
std::string TaxBooksFixture::lineValue(const char* book, long long closing, const char* start,
                                       const char* code)
{
    return scalar(std::string("select a.valor from norva_fis.apuracao_") + book +
                      " a join norva_fis.tipo_lancamento_" + book +
                      " t using (id_tipo_lancamento_" + book +
                      ") where a.id_apuracao_contabil = $1::bigint and a.data_inicial = $2::date"
                      " and t.codigo_lancamento = $3",
                  {std::to_string(closing), start, code});
}

// Writes directly to the table, past any dataset, so rows that are already loaded keep the old
// value. The amount is given as text and cast to numeric, which avoids rounding. If no line
// matches, the update changes nothing and raises no error.
void TaxBooksFixture::setLineValue(const char* book, long long closing, const char* start,
                                   const char* code, const char* value)
{
    conn().exec(std::string("update norva_fis.apuracao_") + book +
                    " a set valor = $4::numeric from norva_fis.tipo_lancamento_" + book +
                    " t where t.id_tipo_lancamento_" + book + " = a.id_tipo_lancamento_" + book +
                    " and a.id_apuracao_contabil = $1::bigint and a.data_inicial = $2::date"
                    " and t.codigo_lancamento = $3",
                {std::to_string(closing), start, code, value});
}

// Runs steps inside a dialog that blocks its caller. The timer is set before open is called and
// fires in the event loop that the dialog starts, where the dialog is the active modal widget.
// Calls can be nested, as the innermost dialog is then the active one.
void TaxBooksFixture::inModalRun(const std::function<void()>& open,
                                 const std::function<void(QDialog&)>& steps)
{
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // A failed assertion here leaves only the lambda. The flag then stays false, and the check
        // after open makes the failure show there as well.
        ASSERT_NE(dialog, nullptr);
        ran = true;
        dialog->activateWindow();
        // Typing and focus need an active window, so the steps wait for it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        steps(*dialog);
        // The steps may have closed the dialog already. One that still shows is ended here, since
        // open would otherwise never return.
        if (dialog->isVisible())
            dialog->done(QDialog::Rejected);
    });
    open();
    ASSERT_TRUE(ran);
}

} // namespace norva::test
