#pragma once

#include "platform/db/Database.h"

#include <QObject>

namespace norva::host {

// The library's data module: the connection component Data_Base through which every query of
// the module runs, and the after-connect step of a session the module opens by itself.
class TDataModule_Library : public QObject
{
    Q_OBJECT

public:
    explicit TDataModule_Library(QObject* parent = nullptr);

    db::Database& Database1() { return m_database; }

    // The LANGUAGE parameter as a number; 1 when it is missing or not a whole number.
    int language() const;

    // Runs on a session the component opened from its parameter list: takes the module's
    // role, the suite's date format and the default company.
    void Database1AfterConnect(db::Connection& conn) const;

private:
    void DataModuleCreate();

    db::Database m_database{"Data_Base"};
};

} // namespace norva::host
