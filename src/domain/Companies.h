#pragma once

namespace norva::db {
class Connection;
}

namespace norva::domain {

// Companies and their branches (norva_fis.empresa, norva_fis.filial): which company owns a
// branch, and which branches a company's books cover.
class Companies
{
public:
    explicit Companies(db::Connection& connection);

    // The company a branch belongs to (an affiliate's owner too); a company that is no branch
    // is its own; 0 when the code is neither.
    int owningCompany(long long company) const;

private:
    db::Connection& m_connection;
};

} // namespace norva::domain
