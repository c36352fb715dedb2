#pragma once

#include <QCoreApplication>
#include <memory>

class QWidget;

namespace norva::db {
class Connection;
class Dataset;
} // namespace norva::db

namespace norva::taxbooks {

// The tax each Part B account belongs to: the LALUR's (IRPJ) or the LACS's (CSLL).
enum class Tribute
{
    Irpj, // 'I'
    Csll, // 'C'
};

const char* tributeCode(Tribute tribute);

// The Part B accounts of a closing (ECF M010) of one tax, as the tax-book page lists them and
// the account dialog edits them: the accounts of both taxes share one table, told apart by
// TIPO_TRIBUTO. A new account takes its defaults when it is inserted, and is refused before it
// is stored while a required column is missing (the warning names it).
class PartBAccounts
{
    Q_DECLARE_TR_FUNCTIONS(norva::taxbooks::PartBAccounts)

public:
    // `messages` is the window the refusals are shown over.
    PartBAccounts(db::Connection& connection, QWidget* messages);
    PartBAccounts(const PartBAccounts&) = delete;
    PartBAccounts& operator=(const PartBAccounts&) = delete;
    ~PartBAccounts();

    db::Dataset& dataset() const { return *m_accounts; }

    // Reads the accounts of that tax of the closing again.
    void reload(long long closing, Tribute tribute);
    // The closing and the tax a new account is given.
    void setNewAccountOwner(long long closing, Tribute tribute);

private:
    void afterInsert();
    void beforePost();

    db::Connection& m_connection;
    QWidget* m_messages;
    std::unique_ptr<db::Dataset> m_accounts;
    long long m_closing = 0;
    Tribute m_tribute = Tribute::Irpj;
};

} // namespace norva::taxbooks
