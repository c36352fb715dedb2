#pragma once

#include "domain/TaxBooks.h"

#include <optional>
#include <string>

namespace norva::db {
class Connection;
class Dataset;
} // namespace norva::db

namespace norva::taxbooks {

// A Part B account a line may take: its key and description.
struct PartBAccount
{
    long long id = 0;
    std::string description;
};

// The statements of a LALUR or LACS line's supports, one set for both books: the Part B
// entries (M305/M355), the accounts (M310/M360) and their journal entries (M312/M362), the
// searches that offer accounts, and the balance of a Part B account. Every value is a bound
// parameter; only the book's table names, from this class, vary in the texts.
class LineSupports
{
public:
    explicit LineSupports(domain::TaxBook book);

    domain::TaxBook book() const { return m_book; }
    // 'I' (IRPJ) for the LALUR, 'C' (CSLL) for the LACS.
    const char* tribute() const;
    // Column names of the book's tables, as the datasets name their fields.
    std::string lineKey() const;          // ID_APURACAO_LALUR
    std::string partBEntryKey() const;    // ID_APURACAO_LALUR_LANC_PARTEB
    std::string partBAccountLink() const; // ID_APURACAO_LALUR_C_PARTEB
    std::string accountKey() const;       // ID_APURACAO_LALUR_CONTAS

    // The Part B entries of :ID_LINHA with their account's CODIGO_CONTA and DESCRICAO; the
    // five columns of the entry are written.
    void configurePartBEntries(db::Dataset& query) const;
    // The accounts of :ID_LINHA with the ledger's CLASSIFICACAO, DESCRICAO, CONTA_CONTABIL and
    // VALOR_TOTAL over the list; a change writes VALOR and TIPO.
    void configureAccounts(db::Dataset& query) const;
    // The journal entries recorded under the account link :ID_CONTA_LINHA, each with its
    // DOCUMENTO, COMPLEMENTO and its items on :CODIGO_CONTA_CONTABIL summed into VALOR and
    // TIPO (VALOR_TIPO signed), with VALOR_TOTAL and TIPO_TOTAL over the list.
    void configureJournalEntries(db::Dataset& query) const;
    // The Part B account :CODIGO_CONTA of the closing :ID_APURACAO_CONTABIL and the book's
    // tribute: ID_LALUR_CONTAS_PARTEB, SALDO_INICIAL, DESCRICAO, TIPO and SALDO_INI (the
    // initial balance, negative for 'C').
    void configurePartBAccount(db::Dataset& query) const;
    // The balance of the Part B account :ID_CONTA_PARTEB in the period :DATA_INICIAL to
    // :DATA_FINAL of the closing :ID_APURACAO_CONTABIL, from the entries other than :ID_LANC:
    // LANCAMENTO (their signed sum, unsigned), TIPO ('C', 'D' or null for 0) and DISPONIVEL.
    void configurePartBBalance(db::Dataset& query) const;

    // The search of a ledger account for the line. LALUR: the company's active result
    // accounts (classification "3" and above) whose descendants moved in the period, the
    // account id first. LACS: the same accounts of the company owning :CODIGO_EMPRESA, by the
    // movement of the account and its descendants, the id only for an account without
    // children. Parameters :DATA_INICIAL, :DATA_FINAL, :CODIGO_EMPRESA.
    std::string accountSearch() const;
    // The Part B accounts of :ID_APURACAO_CONTABIL with the book's tribute that no entry of the
    // line :ID_LINHA other than :ID_LANC uses: "Código", "Descrição", "Saldo Inicial".
    std::string partBAccountSearch() const;
    // The Part B account of that code the entry may take; none when there is no such account
    // of the closing and tribute, or another entry of the line already uses it.
    std::optional<PartBAccount> usablePartBAccount(db::Connection& connection, long long closing,
                                                   const std::string& code, long long line,
                                                   long long entry) const;

    // Next keys of the book's Part B entries and account links.
    long long nextPartBEntryId(db::Connection& connection) const;
    long long nextAccountId(db::Connection& connection) const;

private:
    std::string forBook(std::string sql) const;
    long long nextValue(db::Connection& connection, const char* sequence) const;

    domain::TaxBook m_book;
};

} // namespace norva::taxbooks
