// One user's close or reopening of a closing, saved as the closing screens save it: the list's
// query with the record rules as its events, the post and the writing in one transaction.
//   closing_ClosingSave URL CLOSING_ID close|reopen [RELEASE_FILE]
// With RELEASE_FILE the transaction stays open, after the record was written (told by the file
// RELEASE_FILE.written), until RELEASE_FILE exists. Prints what happened; exit 0 saved, 3 refused,
// 2 bad arguments, 1 anything else.
#include "closing/ClosingQuery.h"
#include "closing/ClosingRules.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/DateTime.h"
#include "platform/db/SilentAbort.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

using namespace norva;

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc < 4 || (std::string(argv[3]) != "close" && std::string(argv[3]) != "reopen")) {
        std::cout << "usage: closing_ClosingSave URL CLOSING_ID close|reopen [RELEASE_FILE]\n";
        return 2;
    }
    const bool closing = std::string(argv[3]) == "close";
    const std::string release = argc > 4 ? argv[4] : "";
    ui::MessageBox::setResponder([](const ui::MessageRequest& request) {
        std::cout << "message: " << request.text.toStdString() << std::endl;
        return ui::MessageAnswer::Ok;
    });
    try {
        db::Connection connection = db::Connection::open(argv[1]);
        const std::string id = argv[2];
        const std::string company =
            connection
                .exec("select codigo_empresa from norva_fis.apuracao_contabil"
                      " where id_apuracao_contabil = $1::bigint",
                      {id})
                .text(0, 0);
        db::Dataset closings(connection);
        closing::configureClosingQuery(closings);
        closings.setParam("empresa", db::Value(std::stoll(company)));
        closing::ClosingRules rules(closings);
        closings.open();
        if (!closings.locate("id_apuracao_contabil", db::Value(std::stoll(id)))) {
            std::cout << "no closing " << id << "\n";
            return 1;
        }
        closings.edit();
        if (closing) {
            const std::string today = connection.exec("select current_date").text(0, 0);
            closings.field("data_fechamento").setValue(db::DateTime(db::Date::parse(today)));
            closings.field("usuario_fechamento").setValue(db::Value("outro"));
        } else {
            closings.field("data_fechamento").clear();
            closings.field("usuario_fechamento").clear();
        }
        db::Transaction transaction(connection);
        closings.post();
        closings.applyUpdates();
        std::cout << "written" << std::endl;
        if (!release.empty())
            std::ofstream(release + ".written").put('x');
        while (!release.empty() && !std::filesystem::exists(release))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        transaction.commit();
        closings.commitUpdates();
        std::cout << "saved" << std::endl;
        return 0;
    } catch (const db::SilentAbort&) {
        std::cout << "refused" << std::endl;
        return 3;
    } catch (const std::exception& error) {
        std::cout << "refused: " << error.what() << std::endl;
        return 3;
    }
}
