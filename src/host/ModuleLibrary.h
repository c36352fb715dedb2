#pragma once

#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <libpq-fe.h>
#include <memory>

class QApplication;
class QDialog;

namespace norva::shared {
class TF_Erro;
}

namespace norva::forms {
class TF_PesquisaGlobal5;
}

namespace norva::host {

class TDataModule_Library;

// The library-wide objects and what the entry points do with them. One instance for the
// process: created when the library is loaded, emptied by LibExit.
class ModuleLibrary
{
public:
    static ModuleLibrary& instance();

    // Start-up: the application object when the host has none, the date format, the data
    // module, the lookup dialog and the error dialog, in this order. Runs once until exit().
    void startUp();
    bool started() const { return m_started; }

    // DBSync: closes the datasets open on Data_Base and adopts the host's session for it,
    // reads and deletes the host's "*BDE*" session rows into the parameter list, installs the
    // error dialog and picks the language.
    void dbSync(PGconn* handle);

    // Ex_F_ApuracaoContabil: the closing list, modal after the clock check, or modeless.
    void openClosingList(bool modal);

    // LibExit: frees the library-wide objects; a second call finds nothing to free.
    int exit();

    TDataModule_Library* dataModule() const { return m_dataModule.get(); }
    forms::TF_PesquisaGlobal5* pesquisa() const { return m_pesquisa.get(); }
    shared::TF_Erro* erro() const { return m_erro.get(); }
    QWidget* F_ApuracaoContabil() const { return m_list; }

    // Tests replace the local clock and the modal loop.
    void setLocalClock(std::function<QDateTime()> clock) { m_localClock = std::move(clock); }
    void setModalRunner(std::function<int(QDialog&)> runner) { m_runModal = std::move(runner); }

    // Server and local clocks more than three hours apart refuse the modal list.
    static bool clocksAgree(const QDateTime& server, const QDateTime& local);

private:
    ModuleLibrary();

    bool m_started = false;
    std::unique_ptr<QApplication> m_ownApplication;
    std::unique_ptr<forms::TF_PesquisaGlobal5> m_pesquisa;
    std::unique_ptr<shared::TF_Erro> m_erro;
    std::unique_ptr<TDataModule_Library> m_dataModule;
    QPointer<QWidget> m_list;
    std::vector<QPointer<QWidget>> m_modelessLists;
    std::function<QDateTime()> m_localClock;
    std::function<int(QDialog&)> m_runModal;
};

} // namespace norva::host
