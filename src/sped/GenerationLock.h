#pragma once

#include "platform/db/Connection.h"

#include <vector>

namespace norva::sped {

// The server's lock on one closing's generation of one kind of file, held while the object
// lives: two generations of the same closing's file (from two screens, or a screen and the
// command line) would overwrite each other's temporary files and stored text. Taken without
// waiting; a lock of the session, so it survives the run's transactions and goes with a
// session that dies.
class GenerationLock
{
public:
    enum class File
    {
        Ecd = 1,
        Ecf = 2
    };

    GenerationLock(db::Connection& connection, File file, long long closingId);
    ~GenerationLock();
    GenerationLock(const GenerationLock&) = delete;
    GenerationLock& operator=(const GenerationLock&) = delete;

    // False when another session generates that file now.
    bool held() const { return m_held; }

private:
    db::Connection& m_connection;
    std::vector<db::Param> m_key;
    bool m_held = false;
};

} // namespace norva::sped
