#pragma once

#include "ModuleTestSupport.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Guard.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>

namespace norva::test {

// Company 61 keeps real profit: closing 9601 is quarterly (2022, open), 9602 yearly (2021,
// open), 9603 quarterly and closed (2020). The catalogues are small: LALUR and LACS lines 1
// (label), 2 (profit), 6 and 7 (editable and alterable additions), 93, 168 and 169 (totals);
// L210 lines 1 (label), 2, 3 and 30 (editable), 31, 37, 66, 69, 98 and 99 (totals). Standard
// Part B codes 1.01 (IRPJ) and 2.01 (CSLL) are in force; 9.99 ended in 2019.
class TaxBooksFixture : public ModuleDatabaseTest
{
protected:
    static constexpr long long quarterly2022 = 9601;
    static constexpr long long yearly2021 = 9602;
    static constexpr long long closed2020 = 9603;

    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The closing row as the detail edits it: the list's current closing.
    void goTo(long long closing);
    // Creates the periods of every book of the closing as the server does on a first visit.
    static void createPeriods(long long closing);
    // The stored value of a line of a book's period ("<null>" for none).
    static std::string lineValue(const char* book, long long closing, const char* start,
                                 const char* code);
    static void setLineValue(const char* book, long long closing, const char* start,
                             const char* code, const char* value);

    // Runs `steps` while the modal window `open` shows is up; closes it when left open.
    static void inModalRun(const std::function<void()>& open,
                           const std::function<void(QDialog&)>& steps);

    QStringList m_errors;
    ui::ErrorHandler m_previousHandler;
    std::unique_ptr<db::Dataset> m_closings;
    std::unique_ptr<ui::DataSource> m_row;
};

} // namespace norva::test
