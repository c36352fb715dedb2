#include "GenerationLock.h"

#include <string>

namespace norva::sped {

namespace {

// The first key tells this module's generation locks from any other advisory lock of the suite.
constexpr int kNamespace = 0x4E560000;

} // namespace

GenerationLock::GenerationLock(db::Connection& connection, File file, long long closingId)
    : m_connection(connection), m_key{std::to_string(kNamespace + static_cast<int>(file)),
                                      std::to_string(closingId)}
{
    m_held =
        m_connection
            .exec("select pg_try_advisory_lock($1::int, ($2::bigint % 2147483648)::int)", m_key)
            .text(0, 0) == "t";
}

GenerationLock::~GenerationLock()
{
    if (!m_held)
        return;
    try {
        m_connection.exec("select pg_advisory_unlock($1::int, ($2::bigint % 2147483648)::int)",
                          m_key);
    } catch (...) {
        // The session keeps the lock until it ends; nothing more can be done here.
    }
}

} // namespace norva::sped
