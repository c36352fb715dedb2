#pragma once

#include "ModuleTestSupport.h"
#include "domain/TaxBooks.h"
#include "forms/TF_PesquisaGlobal5.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Guard.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace norva::test {

// Closing 610 of company 61, quarterly 2022, with its LALUR and LACS periods made by the
// server's procedures over a small catalogue: line 1 a label, 50 an addition, 60 a profit line
// and 100 an exclusion. The company's chart: the result accounts "3" over "3.1" and "3.2"
// (group 4), "5" over "5.1" (group 3) and the cash "1.1". Its first quarter moved "3.1" by
// 500 C (entry 6001) and 200 D (6002) and "5.1" by 80 D (6003); a closing entry (6004) and an
// entry of May (6005) do not count. Part B accounts: PB1 (IRPJ, 100 C), PB2 (IRPJ, 0 D) and
// PBC (CSLL, 40 D).
class LineDialogFixture : public ModuleDatabaseTest
{
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // No supports on any line, no line value.
    static void resetBooks();
    // The first-quarter row of the line with that code.
    static long long lineId(domain::TaxBook book, const char* code);
    // The line query of the closing detail on that row, being edited as the page leaves it.
    db::Dataset& openLine(domain::TaxBook book, const char* code);
    db::Dataset& closing() { return *m_closing; }
    // The line's stored VALOR as text ("<null>" for none).
    static std::string storedValue(domain::TaxBook book, const char* code);

    // Runs `steps` inside the modal run that `open` starts; the window is closed afterwards
    // when the steps left it open.
    static void inModalRun(const std::function<void()>& open,
                           const std::function<void(QDialog&)>& steps);
    // The search dialog's runs from now on: `choose` sees the rows and returns whether to
    // accept the current one.
    void answerSearch(std::function<bool(db::Dataset& rows)> choose);
    // Accepts the row of the searches whose `column` holds `text`.
    void pickInSearch(const char* column, const std::string& text);
    // The rows of the searches, column `column` of each, cancelling them.
    QStringList* collectSearch(const char* column);

    QStringList m_errors;

private:
    ui::ErrorHandler m_previousHandler;
    std::unique_ptr<db::Dataset> m_closing;
    std::unique_ptr<db::Dataset> m_line;
    std::unique_ptr<forms::TF_PesquisaGlobal5> m_search;
    QStringList m_collected;
};

} // namespace norva::test
