#pragma once

#include <QString>
#include <optional>
#include <string>

namespace norva::db {
class Connection;
}

namespace norva::closing {

// A company that may be consolidated: one that is not a plain (non-affiliate) branch of
// another company.
struct HeadCompany
{
    int code = 0;
    std::string name;     // razao_social
    std::string document; // the formatted CNPJ
};

// An active account of a company's chart, found by its reduced code.
struct ActiveAccount
{
    long long id = 0; // codigo_conta_contabil
    std::string description;
    bool synthetic = false; // it has child accounts
};

// What the consolidation screens look up: head companies and active accounts, and the
// statements the lookup dialog searches them with.
class ConsolidationLookups
{
public:
    explicit ConsolidationLookups(db::Connection& connection);

    std::optional<HeadCompany> headCompany(long long code) const;
    std::optional<ActiveAccount> activeAccount(long long company, long long reducedCode) const;

    // The head companies, columns "Codigo Empresa", "Empresa" and "Razão Social"; with
    // `except` > 0, that company left out.
    static QString headCompaniesSearch(long long except = 0);
    // The active accounts of the company, columns "Conta", "Descrição" and "Classificação".
    static QString activeAccountsSearch(long long company);

private:
    db::Connection& m_connection;
};

} // namespace norva::closing
