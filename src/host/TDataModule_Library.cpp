#include "TDataModule_Library.h"

#include "platform/ui/GridLocalizer.h"

#include <charconv>
#include <cstdlib>

namespace norva::host {

namespace {

// A parameter as a whole number; nullopt when missing or not a number.
std::optional<long long> wholeNumber(const std::optional<std::string>& text)
{
    if (!text)
        return std::nullopt;
    long long value = 0;
    const char* begin = text->data();
    const char* end = begin + text->size();
    while (begin < end && *begin == ' ')
        ++begin;
    while (end > begin && end[-1] == ' ')
        --end;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || begin == end)
        return std::nullopt;
    return value;
}

} // namespace

TDataModule_Library::TDataModule_Library(QObject* parent) : QObject(parent)
{
    setObjectName("DataModule_Library");
    m_database.setAfterConnect([this](db::Connection& conn) { Database1AfterConnect(conn); });
    DataModuleCreate();
}

void TDataModule_Library::DataModuleCreate()
{
    // The grid's own texts in the installation's language, when the file is there.
    ui::GridLocalizer::loadFromApplicationFolder();
}

int TDataModule_Library::language() const
{
    const auto value = wholeNumber(m_database.param("LANGUAGE"));
    return value ? static_cast<int>(*value) : 1;
}

void TDataModule_Library::Database1AfterConnect(db::Connection& conn) const
{
    // The role comes from configuration; PostgreSQL grants it by membership, so there is no
    // role password to keep anywhere.
    std::string role = m_database.param("ROLE NAME").value_or("");
    if (role.empty()) {
        const char* configured = std::getenv("NORVA_ROLE");
        role = configured && *configured ? configured : "norva_user";
    }
    conn.exec("select set_config('role', $1, false)", {role});
    conn.exec("call norva.set_nls_parameters()");
    const long long company = wholeNumber(m_database.param("DEFAULT COMPANY")).value_or(1);
    conn.exec("call norva.pkg_norva_set_empresa($1)", {std::to_string(company)});
}

} // namespace norva::host
