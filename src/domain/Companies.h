#pragma once

#include <optional>
#include <string>
#include <vector>

namespace norva::db {
class Connection;
}

namespace norva::domain {

// Companies and their branches (norva_fis.empresa, norva_fis.filial): which company owns a
// branch, and which branches a company's books cover.
//
// Three owners are told apart, each for its caller:
// - owningCompany: the owner of any branch row naming the company (affiliate or not, a
//   company's own head-office row included), else the company itself;
// - headCompany: whose branch rows the branches typed for a file of the company are: the owner
//   of the branch it is (an affiliate too, whose own code is a row of its owner), its own
//   head-office row aside, else the company itself; the file's books stay the company's;
// - plainBranchOwner: the company a screen starts with: the owner of a non-affiliate branch
//   only, since an affiliate keeps books of its own.
class Companies
{
public:
    explicit Companies(db::Connection& connection);

    // The company a branch belongs to (an affiliate's owner too); a company that is no branch
    // is its own; 0 when the code is neither.
    int owningCompany(long long company) const;

    // The company whose branches the branch codes typed for a file of `company` are; the first
    // owner by branch id when several name it.
    int headCompany(int company) const;

    // The owner of a company that is a non-affiliate branch of another, else the company.
    int plainBranchOwner(int company) const;

    // The company of the database session; none when the session has not chosen one.
    std::optional<int> sessionCompany() const;

    // Whether the company is an affiliate branch of another company (keeping its own books).
    bool isAffiliate(int company) const;

    // The branch codes a company's books start with: the head office (0) and its active
    // branches; an affiliate of another company gets the codes of its own branches only.
    std::vector<int> bookBranchCodes(int company) const;

    // The ids of active branches of `company` by their codes as typed (leading zeros ignored),
    // in the codes' order: 0 for the head office; none where the company has no such branch.
    std::vector<std::optional<long long>>
    activeBranchIds(int company, const std::vector<std::string>& codes) const;

private:
    db::Connection& m_connection;
};

} // namespace norva::domain
