/*
 * Keeps lists of numbers, dates and texts in one database table, where the key tells the lists
 * apart. Each add method fills the one column of its type and appends to what the key already
 * holds, so a caller wanting a fresh list clears the key first. Only the numbers are read back
 * here; other statements can use the rows by the same key.
 */
#include "ScratchList.h"

#include "platform/db/Connection.h"

namespace norva::domain {

// The enum's number is the stored key, so SelectedBranches gives "3". Changing an enumerator's
// value changes which rows it reaches.
std::string keyText(ScratchKey key)
{
    return std::to_string(static_cast<int>(key));
}

ScratchList::ScratchList(db::Connection& connection) : m_connection(connection) {}

void ScratchList::clear(ScratchKey key)
{
    m_connection.exec("delete from norva.clausula_in where chave = $1::numeric", {keyText(key)});
}

void ScratchList::addNumber(ScratchKey key, std::string_view decimalText)
{
    m_connection.exec("insert into norva.clausula_in (chave, numero) values ($1::numeric, "
                      "$2::numeric)",
                      {keyText(key), std::string(decimalText)});
}

void ScratchList::addNumbers(ScratchKey key, const std::vector<long long>& numbers)
{
    // An empty list sends no statement and leaves the key's rows as they are.
    if (numbers.empty())
        return;
    // Builds an array literal such as {3,7,12}; plain integers need no quoting. A size above 1
    // means an element already follows the brace, so a comma is due.
    std::string array = "{";
    for (const long long number : numbers)
        array += (array.size() > 1 ? "," : "") + std::to_string(number);
    array += '}';
    m_connection.exec("insert into norva.clausula_in (chave, numero)"
                      " select $1::numeric, n from unnest($2::bigint[]) with ordinality as u (n, o)"
                      " order by o",
                      {keyText(key), array});
}

void ScratchList::addDate(ScratchKey key, std::string_view isoDate)
{
    m_connection.exec("insert into norva.clausula_in (chave, data) values ($1::numeric, "
                      "$2::timestamp)",
                      {keyText(key), std::string(isoDate)});
}

void ScratchList::addText(ScratchKey key, std::string_view text)
{
    m_connection.exec("insert into norva.clausula_in (chave, caracter) values ($1::numeric, $2)",
                      {keyText(key), std::string(text)});
}

std::vector<long long> ScratchList::integers(ScratchKey key) const
{
    // Distinct works after the cast to bigint, which rounds: 2 and 2.4 come back as a single 2.
    // Rows without a number are left out.
    const auto rows = m_connection.exec("select distinct numero::bigint from norva.clausula_in"
                                        " where chave = $1::numeric and numero is not null"
                                        " order by 1",
                                        {keyText(key)});
    std::vector<long long> numbers;
    numbers.reserve(static_cast<std::size_t>(rows.rows()));
    for (int r = 0; r < rows.rows(); ++r)
        numbers.push_back(rows.integer(r, 0));
    return numbers;
}

} // namespace norva::domain
