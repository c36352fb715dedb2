/*
 * Sets up one company, its closing and two tax books for tests of the line dialogs, and works
 * modal dialogs without a user. The data goes in once per suite; each test then starts from
 * emptied lines, an open closing dataset and its own search dialog installed as the global one.
 * Modal windows are handled from inside their event loop by a timer, while searches ask a callback
 * instead. Reported errors gather in m_errors, which a test that provokes one must clear before it
 * ends.
 */
#include "LineDialogFixture.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <stdexcept>

namespace norva::test {

namespace {

// Each entry balances against the cash account 1.1. In the first quarter 3.1 gets 500 C less 200
// D, so 300 C; the closing entry 6004 debits those same 300, so counting it would bring the
// account to zero. The LACS catalogue is a plain copy, so a code has the same id in both books.
const char* const kFixture = R"SQL(
insert into norva_fis.tipo_lancamento_lalur
       (id_tipo_lancamento_lalur, codigo_lancamento, descricao_lancamento, tipo, tipo_lancamento)
values (1, '1', 'Demonstração', 'R', 'R'), (2, '50', 'Adições diversas', 'E', 'A'),
       (3, '60', 'Lucro do período', 'E', 'L'), (4, '100', 'Exclusões diversas', 'E', 'E');
insert into norva_fis.tipo_lancamento_lacs select * from norva_fis.tipo_lancamento_lalur;

insert into norva_fis.empresa (codigo_empresa, razao_social) values (61, 'Lucro Real Ltda');
insert into norva_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, classificacao, conta,
                                      descricao, sequencial_pai, grupo_contas, ativa) values
 (6101, 61, '3', 3, 'Receitas', null, 4, 1),
 (6102, 61, '3.1', 31, 'Vendas', 6101, 4, 1),
 (6103, 61, '3.2', 32, 'Serviços', 6101, 4, 1),
 (6104, 61, '5', 5, 'Compensação', null, 3, 1),
 (6105, 61, '5.1', 51, 'Provisões', 6104, 3, 1),
 (6106, 61, '1.1', 11, 'Caixa', null, 1, 1);
insert into norva_fis.apuracao_contabil
       (id_apuracao_contabil, codigo_empresa, data_inicial, data_final, ecf_forma_apuracao)
values (610, 61, '2022-01-01', '2022-12-31', 'T');
call norva_fis.pkg_apuracao_contabil_insereperiodoslalur(610, 1, '2022-01-01');
call norva_fis.pkg_apuracao_contabil_insereperiodoslacs(610, 1, '2022-01-01');

insert into norva_fis.lancamento_contabil
       (id_lancamento_contabil, codigo_empresa, data, origem, documento, complemento) values
 (6001, 61, '2022-01-10', 1, 'NF-1', 'Venda'),
 (6002, 61, '2022-02-10', 1, 'NF-2', 'Devolução'),
 (6003, 61, '2022-03-10', 1, 'PR-1', 'Provisão'),
 (6004, 61, '2022-03-31', 9, 'ENC', 'Encerramento'),
 (6005, 61, '2022-05-10', 1, 'NF-3', 'Venda de maio');
insert into norva_fis.item_lancamento_contabil
       (id_item_lancamento, id_lancamento_contabil, codigo_conta_contabil, tipo, valor) values
 (60011, 6001, 6102, 'C', 500), (60012, 6001, 6106, 'D', 500),
 (60021, 6002, 6102, 'D', 200), (60022, 6002, 6106, 'C', 200),
 (60031, 6003, 6105, 'D', 80), (60032, 6003, 6106, 'C', 80),
 (60041, 6004, 6102, 'D', 300), (60042, 6004, 6106, 'C', 300),
 (60051, 6005, 6102, 'C', 999), (60052, 6005, 6106, 'D', 999);

insert into norva_fis.apuracao_lalur_contas_parteb
       (id_lalur_contas_parteb, id_apuracao_contabil, codigo_conta, descricao, saldo_inicial, tipo,
        tipo_tributo) values
 (6201, 610, 'PB1', 'Prejuízos a compensar', 100, 'C', 'I'),
 (6202, 610, 'PB2', 'Depreciação acelerada', 0, 'D', 'I'),
 (6203, 610, 'PBC', 'Base negativa', 40, 'D', 'C');

insert into norva.usuario (usuario, nome, no_insert, no_update, no_delete, todas_empresas)
values (session_user, 'Teste', 0, 0, 0, 'S')
on conflict (usuario) do update set no_insert = 0, no_update = 0, no_delete = 0;
)SQL";

const char* bookName(domain::TaxBook book)
{
    return book == domain::TaxBook::Lalur ? "lalur" : "lacs";
}

} // namespace

void LineDialogFixture::SetUpTestSuite()
{
    ModuleDatabaseTest::SetUpTestSuite();
    conn().exec(kFixture);
}

// Clears both books in all their periods but keeps the Part B accounts. Tests that loop over cases
// call it again for each.
void LineDialogFixture::resetBooks()
{
    for (const char* book : {"lalur", "lacs"}) {
        const std::string b(book);
        conn().exec("delete from norva_fis.apuracao_" + b + "_lanc_parteb");
        conn().exec("delete from norva_fis.apuracao_" + b + "_contas");
        conn().exec("update norva_fis.apuracao_" + b + " set valor = null, historico = null");
    }
}

void LineDialogFixture::SetUp()
{
    resetBooks();
    // The handler captures this, so TearDown() must put the previous one back before the fixture
    // is gone.
    m_previousHandler = ui::setErrorHandler(
        [this](std::exception_ptr error) { m_errors << ui::exceptionMessage(error); });
    m_closing = std::make_unique<db::Dataset>(
        conn(), "select * from norva_fis.apuracao_contabil where id_apuracao_contabil = 610");
    m_closing->open();
    m_search = std::make_unique<forms::TF_PesquisaGlobal5>(conn());
    forms::setF_PesquisaGlobal5(m_search.get());
    // Until a test says otherwise, a search is cancelled at once rather than waiting for a user.
    answerSearch([](db::Dataset&) { return false; });
}

void LineDialogFixture::TearDown()
{
    // The global pointer is cleared first, so that it never points at a destroyed dialog.
    forms::setF_PesquisaGlobal5(nullptr);
    m_search.reset();
    m_line.reset();
    m_closing.reset();
    ui::setErrorHandler(m_previousHandler);
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join('\n').toStdString();
    EXPECT_FALSE(conn().inTransaction());
}

// The same code recurs in other quarters, so the date is what narrows the join to one row.
long long LineDialogFixture::lineId(domain::TaxBook book, const char* code)
{
    const std::string b = bookName(book);
    return std::stoll(scalar("select a.id_apuracao_" + b + " from norva_fis.apuracao_" + b +
                                 " a join norva_fis.tipo_lancamento_" + b +
                                 " t using (id_tipo_lancamento_" + b +
                                 ") where a.id_apuracao_contabil = 610"
                                 " and a.data_inicial = date '2022-01-01'"
                                 " and t.codigo_lancamento = $1",
                             {std::string(code)}));
}

std::string LineDialogFixture::storedValue(domain::TaxBook book, const char* code)
{
    const std::string b = bookName(book);
    return scalar("select valor from norva_fis.apuracao_" + b + " where id_apuracao_" + b + " = " +
                  std::to_string(lineId(book, code)));
}

// Replaces m_line, so a reference from an earlier call dangles. The dataset comes back open; a
// test that changes the line calls edit() on it.
db::Dataset& LineDialogFixture::openLine(domain::TaxBook book, const char* code)
{
    m_line = std::make_unique<db::Dataset>(conn());
    domain::TaxBooks::configureLineQuery(book, *m_line);
    m_line->setParam("ID_APURACAO_CONTABIL", db::Value(610));
    m_line->setParam(book == domain::TaxBook::Lalur ? "ID_APURACAO_LALUR" : "ID_APURACAO_LACS",
                     db::Value(lineId(book, code)));
    m_line->open();
    return *m_line;
}

void LineDialogFixture::inModalRun(const std::function<void()>& open,
                                   const std::function<void(QDialog&)>& steps)
{
    bool ran = false;
    // Queued before open() blocks, the zero timer fires inside the event loop of the dialog that
    // open() runs. Calls can nest, since an inner one queues its own timer in the same way.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        ran = true;
        steps(*dialog);
        // Without this, a dialog the steps left open would keep open() from returning.
        if (dialog->isVisible())
            dialog->done(QDialog::Rejected);
    });
    open();
    ASSERT_TRUE(ran);
}

void LineDialogFixture::answerSearch(std::function<bool(db::Dataset& rows)> choose)
{
    // The callback is copied, as it runs after this call has returned; the row it leaves current
    // is the one accepted.
    m_search->setModalRunner([this, choose](QDialog&) {
        return choose(*m_search->Query()) ? QDialog::Accepted : QDialog::Rejected;
    });
}

void LineDialogFixture::pickInSearch(const char* column, const std::string& text)
{
    answerSearch([column, text](db::Dataset& rows) {
        for (rows.first(); !rows.eof(); rows.next())
            if (rows.field(column).asText() == text)
                return true;
        // A throw rather than a false, which would look like a user's cancel.
        throw std::runtime_error("the search has no row " + text);
    });
}

QStringList* LineDialogFixture::collectSearch(const char* column)
{
    // The list stays empty until a search runs, grows with each further one, and is cleared by the
    // next call.
    m_collected.clear();
    answerSearch([this, column](db::Dataset& rows) {
        for (rows.first(); !rows.eof(); rows.next())
            m_collected << QString::fromStdString(rows.field(column).asText());
        return false;
    });
    return &m_collected;
}

} // namespace norva::test
