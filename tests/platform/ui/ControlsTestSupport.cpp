/*
 * Prepares the database and the simulated user input shared by the control tests. The first
 * fixture to ask for the connection creates the two tables, and each fixture then opens its own
 * datasets over them. The input helpers send key and focus events straight to a control, so no
 * window has to be active.
 */
#include "ControlsTestSupport.h"

#include "TestApplication.h"
#include "TestDatabase.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTest>
#include <memory>

namespace norva::test {

namespace {

// Registered during static initialisation, so the environment is in place when the test run
// begins.
[[maybe_unused]] testing::Environment* const applicationMade =
    testing::AddGlobalTestEnvironment(applicationEnvironment());

// The static flag makes the script run once per process; running it again would fail because the
// tables already exist. Later calls just return the same connection.
db::Connection& connection()
{
    db::Connection& c = TestDatabase::instance().conn();
    static const bool created = [&c] {
        c.exec("create table ctl_registro ("
               " id integer primary key, nome varchar(20), documento varchar(14), obs text,"
               " valor numeric(16,2), data date, ativo char(1), tipo integer, marcado boolean,"
               " conta integer);"
               "insert into ctl_registro values"
               " (1, 'Carla', '12345678000190', E'duas\\nlinhas', 1234.56, date '2024-03-01',"
               "  'S', 1, true, 2),"
               " (2, null, null, null, null, null, null, null, null, null);"
               "create table ctl_conta (id integer primary key, nome varchar(20));"
               "insert into ctl_conta values (1, 'Caixa'), (2, 'Banco'), (3, 'Clientes')");
        return true;
    }();
    (void)created;
    return c;
}

} // namespace

ControlsTest::ControlsTest()
    : m_dataset(connection(), "select * from ctl_registro order by id"),
      m_contas(connection(), "select id, nome from ctl_conta order by id")
{
    // Both datasets are open before a test can bind a control, so a control made in a derived
    // constructor finds a current record.
    m_dataset.open();
    m_contas.open();
    m_source.setDataset(&m_dataset);
}

// The marker keeps a null field apart from one holding an empty text.
std::string ControlsTest::stored(const char* name)
{
    const db::Field& f = field(name);
    return f.isNull() ? "<null>" : f.asText();
}

void typeText(QWidget& control, const QString& text)
{
    // QTest::keyClicks knows ASCII only.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&control, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&control, &release);
    }
}

void retype(QWidget& control, const QString& text)
{
    // The focus leaves last, once the whole text is in the control.
    erase(control);
    typeText(control, text);
    leave(control);
}

void leave(QWidget& control)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&control, &out);
}

void erase(QWidget& control)
{
    QTest::keyClick(&control, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&control, Qt::Key_Delete);
}

} // namespace norva::test
