/*
 * Builds, connects and frees the module's shared objects behind the host's entry points. startUp
 * creates the data module and the dialogs, dbSync puts the host's session and parameters under
 * them, and openClosingList opens a window on that session. Both dbSync and openClosingList begin
 * with startUp, so the shared objects exist again even after exit() has freed them.
 */
#include "ModuleLibrary.h"

#include "TDataModule_Library.h"
#include "closing/ClosingErrorHandlers.h"
#include "closing/TF_ApuracaoContabil.h"
#include "forms/TF_PesquisaGlobal5.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LanguageDispatcher.h"
#include "platform/ui/MessageBox.h"
#include "shared/TF_Erro.h"
#include "shared/U_NORVA.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLocale>

namespace norva::host {

namespace {

// "*BDE*" rows of the host's session become the parameter list, in the host's order; the rows
// are consumed (deleted) in that same session.
std::string LeParametrosSessao(db::Connection& conn)
{
    db::Result rows = conn.exec("select name, c_value from norva.norva_session "
                                "where name like '*BDE*%' order by n_value");
    std::string text;
    for (int i = 0; i < rows.rows(); ++i) {
        std::string name = rows.text(i, 0);
        // The search restarts at the beginning after each erase, so a marker that only forms when
        // another is removed goes too. "*BDE*LANGUAGE" with value 1 ends up as the line
        // "LANGUAGE=1".
        for (size_t at = name.find("*BDE*"); at != std::string::npos; at = name.find("*BDE*"))
            name.erase(at, 5);
        text += name + "=" + rows.text(i, 1) + "\n";
    }
    conn.exec("delete from norva.norva_session where name like '*BDE*%'");
    return text;
}

} // namespace

// Defined here because the unique_ptr members hold types that the header only forward declares.
ModuleLibrary::ModuleLibrary() = default;

ModuleLibrary& ModuleLibrary::instance()
{
    // Built on first use, so it is ready even when the call comes while the library is still
    // loading.
    static ModuleLibrary library;
    return library;
}

void ModuleLibrary::startUp()
{
    if (m_started)
        return;
    if (!QApplication::instance()) {
        // QApplication keeps referring to argc and argv for as long as it lives, so they must be
        // static.
        static int argc = 1;
        static char name[] = "norva_apuracao";
        static char* argv[] = {name, nullptr};
        m_ownApplication = std::make_unique<QApplication>(argc, argv);
    }
    // Every conversion between dates and text in the module is day first.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // The data module first: the dialogs read through its connection component, whose session
    // DBSync gives it later.
    m_dataModule = std::make_unique<TDataModule_Library>();
    m_pesquisa = std::make_unique<forms::TF_PesquisaGlobal5>(m_dataModule->Database1());
    forms::setF_PesquisaGlobal5(m_pesquisa.get());
    m_erro = std::make_unique<shared::TF_Erro>(m_dataModule->Database1());
    // Each area tells the error dialog which errors it handles itself.
    closing::registerErrorHandlers();
    // Set last: if a step above throws, the next call runs the start-up again.
    m_started = true;
}

void ModuleLibrary::dbSync(PGconn* handle)
{
    startUp();
    // Installed before the session work, so a failure while adopting the handle or reading the
    // parameters already finds it.
    ui::setErrorHandler([this](std::exception_ptr error) {
        if (m_erro)
            m_erro->Translate(error);
    });
    db::Database& base = m_dataModule->Database1();
    base.closeDatasets();
    base.close();
    base.adoptHandle(handle);
    // The parameter rows belong to the host's session, so it has to be adopted before they can be
    // read; the component is then closed, given the list and put back on the same handle.
    const std::string params = LeParametrosSessao(base.connection());
    base.close();
    base.setParamsText(params);
    base.adoptHandle(handle);
    // Comes last because language() reads the LANGUAGE parameter from the list just set.
    ui::LanguageDispatcher::instance().setLanguage(m_dataModule->language());
}

bool ModuleLibrary::clocksAgree(const QDateTime& server, const QDateTime& local)
{
    // 10,800,000 ms, limits included: 10:00 against 13:00 still agrees, one millisecond more does
    // not.
    constexpr qint64 threeHours = 3LL * 60 * 60 * 1000;
    const qint64 difference = server.msecsTo(local);
    return difference >= -threeHours && difference <= threeHours;
}

void ModuleLibrary::openClosingList(bool modal)
{
    startUp();
    db::Connection& session = m_dataModule->Database1().connection();
    auto* list = new closing::TF_ApuracaoContabil(session);
    m_list = list;
    if (!modal) {
        list->setAttribute(Qt::WA_DeleteOnClose);
        // A QPointer turns null when the closed window deletes itself, so exit() deletes only
        // windows that still exist.
        m_modelessLists.emplace_back(list);
        list->show();
        return;
    }
    // Owns the modal list from here on, so it is freed after the loop, on the clock refusal and
    // when reading the server's date throws.
    std::unique_ptr<closing::TF_ApuracaoContabil> owned(list);
    const QDateTime server = shared::DataServidor(session);
    const QDateTime local = m_localClock ? m_localClock() : QDateTime::currentDateTime();
    if (!clocksAgree(server, local)) {
        ui::MessageBox::warning(QCoreApplication::translate(
            "norva::host::ModuleLibrary",
            "Data/hora do servidor é muito diferente do computador local."));
        return;
    }
    if (m_runModal)
        m_runModal(*list);
    else
        list->exec();
}

int ModuleLibrary::exit()
{
    // Modeless lists still open go now: their code leaves with the library.
    for (QPointer<QWidget>& list : m_modelessLists)
        delete list.data();
    m_modelessLists.clear();
    m_list = nullptr;
    // The handler uses m_erro, so it is removed before that dialog goes. The dialogs were built on
    // the data module's database and go before it; the application object outlives all the widgets
    // and goes last.
    ui::setErrorHandler({});
    m_pesquisa.reset();
    m_erro.reset();
    m_dataModule.reset();
    m_ownApplication.reset();
    m_started = false;
    return 0;
}

} // namespace norva::host
