// norva-host: stands in for the suite's host application. It logs in, writes the session rows
// the module reads, loads the module library and calls its entry points as the host does.
#include "HostCommandLine.h"
#include "HostDriver.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <iostream>
#include <libpq-fe.h>
#include <memory>

using namespace norva;

namespace {

const char* kHelp = R"(usage: norva-host [options]

Logs in, writes the session rows, loads libnorva_apuracao.so and opens the closing list.

  --database CONNINFO   libpq connection string (default: NORVA_DATABASE_URL, else the
                        private demo database of ./run)
  --empresa N           company set in the session before the module starts
  --language 1|2|3      Portuguese (default), Spanish, English
  --modeless            open the list without a modal loop
  --library PATH        the module library (default: beside this program)
  --screenshot FILE     open the list modelessly, save a PNG picture of it and quit
  --drive FILE          play the user steps of FILE in the list opened modally; ends 1 with
                        one line on a step that fails, 0 when the script has been played

Steps, one a line (# starts a comment); NAME is a widget's objectName, WINDOW/NAME one
inside the window or widget WINDOW:
  click NAME            dclick NAME [ROW|TEXT]  (a grid's row from 1, or the row showing TEXT)
  type NAME TEXT        page NAME CAPTION|INDEX  answer Yes|No|OK|Cancel
  cell GRID COLUMN|TEXT (types TEXT into the current row's cell under the caption COLUMN)
  file PATH             (the file dialog the next step opens takes PATH)
  expect NAME TEXT      shot FILE (PNG of the active window)   wait MS
  expect GRID ROW|COLUMN|TEXT (the cell under the caption COLUMN of the row numbered ROW
                        from 1, or of the row showing ROW, shows TEXT)
)";

using DBSyncFunction = void (*)(std::int32_t, void*, std::int32_t);
using OpenFunction = void (*)(std::int32_t, std::uint8_t);
using ExitFunction = std::int32_t (*)();

// The --database option wins; without it the lookup is left to configuredConnectionString.
std::string connectionString(const host::HostCommandLine& cl)
{
    return cl.database ? *cl.database : db::configuredConnectionString(NORVA_SOURCE_DIR);
}

// The rows the module reads once through DBSync: the connection's parameters, never its
// password, and the user-interface language.
void writeSessionRows(db::Connection& conn, const host::HostCommandLine& cl)
{
    PGconn* pg = conn.handle();
    // Host and database are read back from the open connection, so they are the ones libpq settled
    // on even when the option left them out: host localhost and database demo give localhost/demo.
    const std::string server = std::string(PQhost(pg)) + "/" + PQdb(pg);
    std::vector<std::pair<std::string, std::string>> rows = {
        {"*BDE*LANGUAGE", std::to_string(cl.language)},
        {"*BDE*USER NAME", PQuser(pg)},
        {"*BDE*SERVER NAME", server},
    };
    if (cl.empresa)
        rows.emplace_back("*BDE*DEFAULT COMPANY", std::to_string(*cl.empresa));
    // Clears the whole prefix, not just the names written below: a company row left by an earlier
    // run would otherwise still be there in a run without --empresa.
    conn.exec("delete from norva.norva_session where name like '*BDE*%'");
    // n_value numbers the rows from 1, so the language gets 1 and the company, when given, 4.
    for (size_t i = 0; i < rows.size(); ++i)
        conn.exec("insert into norva.norva_session (name, c_value, n_value) values ($1, $2, $3)",
                  {rows[i].first, rows[i].second, std::to_string(i + 1)});
}

// Keeps the folder part of argv0: build/norva-host gives build/libnorva_apuracao.so, and a bare
// norva-host gives ./libnorva_apuracao.so. The slash makes dlopen take the result as a path
// instead of searching the library folders.
std::string defaultLibrary(const char* argv0)
{
    std::string self = argv0;
    auto slash = self.rfind('/');
    return (slash == std::string::npos ? std::string(".") : self.substr(0, slash)) +
           "/libnorva_apuracao.so";
}

// F must match the exported function exactly, since dlsym gives a bare address and the compiler
// cannot check the cast. A missing name throws here instead of leaving a null pointer to be
// called.
template <typename F> F symbol(void* library, const char* name)
{
    void* address = dlsym(library, name);
    if (!address)
        throw std::runtime_error(std::string("the module library has no entry point ") + name);
    return reinterpret_cast<F>(address);
}

int run(int argc, char** argv)
{
    const host::HostCommandLine cl = host::HostCommandLine::parse(argc, argv);
    // Answered before the display check and the connection, so help needs neither.
    if (cl.help) {
        std::cout << kHelp;
        return 0;
    }
    // QApplication ends the process when it finds no display, without an exception main could
    // report, so the usual variables are checked first.
    const bool display =
        std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("QT_QPA_PLATFORM");
    if (!display)
        throw std::runtime_error("no display: set DISPLAY, or QT_QPA_PLATFORM=offscreen");

    // Read first: a script that cannot be played starts nothing.
    std::vector<host::DriveStep> steps;
    if (cl.drive)
        steps = host::HostDriver::load(QString::fromStdString(*cl.drive));

    db::Connection conn = db::Connection::open(connectionString(cl));
    if (cl.empresa)
        conn.exec("call norva.pkg_norva_set_empresa($1)", {std::to_string(*cl.empresa)});
    writeSessionRows(conn, cl);

    // The host's application object exists before the module is loaded, as in the suite.
    if (cl.drive) // Qt's own file dialogs, which the script can answer
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    auto app = std::make_unique<QApplication>(argc, argv);
    const std::string path = cl.library.value_or(defaultLibrary(argv[0]));
    // RTLD_NOW resolves the library's function symbols here, so a missing one fails with dlerror's
    // text rather than in the middle of a later call.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        throw std::runtime_error("cannot load the module library: " + std::string(dlerror()));
    // The three entry points are resolved before the first is called, so a library lacking one is
    // refused before it has been given the connection.
    auto dbSync = symbol<DBSyncFunction>(library, "DBSync");
    auto open = symbol<OpenFunction>(library, "Ex_F_ApuracaoContabil");
    auto libExit = symbol<ExitFunction>(library, "LibExit");

    // The module gets the raw connection while conn goes on owning it; conn is declared early in
    // run, so it outlives libExit and dlclose.
    dbSync(0, conn.handle(), 0);
    // A modal open returns only once the list is closed, too late for a picture, so --screenshot
    // implies modeless.
    const bool modeless = cl.modeless || cl.screenshot;
    std::unique_ptr<host::HostDriver> driver;
    if (cl.drive) {
        driver = std::make_unique<host::HostDriver>(std::move(steps));
        driver->start(); // its turns run inside the list's modal loop
    }
    open(0, modeless ? 0 : 1);
    if (cl.screenshot) {
        // Once the window has been laid out and painted.
        QTimer::singleShot(300, app.get(), [&] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window->isVisible() &&
                    !window->grab().save(QString::fromStdString(*cl.screenshot)))
                    std::cerr << "norva-host: cannot write " << *cl.screenshot << "\n";
            QApplication::quit();
        });
    }
    // A modeless open comes back at once, so the event loop has to be run here.
    if (modeless)
        app->exec();
    const int status = driver ? driver->finish() : 0;
    driver.reset();
    libExit();
    // Qt's objects go before the code that registered some of them is unloaded.
    app.reset();
    dlclose(library);
    return status;
}

} // namespace

// Turns failures into exit codes: 2 for an invalid argument, 1 for other exceptions, otherwise
// run's own result. The std::exception handler must stay last, because it would also take the two
// types above it.
int main(int argc, char** argv)
{
    try {
        return run(argc, argv);
    } catch (const host::DriveFailure& e) {
        std::cerr << "norva-host: " << e.what() << "\n";
        return 1;
    } catch (const std::invalid_argument& e) {
        std::cerr << "norva-host: " << e.what() << " (see norva-host --help)\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "norva-host: " << e.what() << "\n";
        return 1;
    }
}
