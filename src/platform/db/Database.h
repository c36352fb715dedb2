#pragma once

#include "Connection.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norva::db {

class Dataset;

// A named connection component: a list of "NAME=VALUE" parameters and one session, either
// adopted from a handle someone else logged in with (the normal case: the host's) or opened
// by the component itself from its parameters, in which case the after-connect step runs.
// Every query of the module goes through the component named "Data_Base" (see named()).
class Database
{
public:
    explicit Database(std::string name);
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    // The component registered under the name; throws DataError when there is none.
    static Database& named(std::string_view name);

    const std::string& name() const { return m_name; }

    void setParams(std::vector<std::string> lines);
    // One parameter per line; empty lines are dropped.
    void setParamsText(std::string_view text);
    const std::vector<std::string>& params() const { return m_params; }
    // The value after the first '=' of the line whose name matches in any case.
    std::optional<std::string> param(std::string_view name) const;

    // Uses the session without logging in; the after-connect step does not run. The handle
    // stays its owner's: closing the component only forgets it.
    void adoptHandle(PGconn* handle);
    void close();
    bool connected() const { return m_conn.isOpen(); }

    // The session; when none is adopted the component logs in from its parameters
    // (CONNINFO, or SERVER NAME / DATABASE NAME / USER NAME / PASSWORD) and runs afterConnect.
    // The object returned keeps its address across adoptions, so queries may hold it.
    Connection& connection();

    void setAfterConnect(std::function<void(Connection&)> step)
    {
        m_afterConnect = std::move(step);
    }

    // Closes every dataset open on this component's session: their rows and cached updates
    // belong to the session they were read in, so they go before another session is adopted.
    void closeDatasets();
    // The datasets made on this component's session, open or not.
    const std::vector<Dataset*>& datasets() const { return m_datasets; }

private:
    // A dataset finds its component by the session it was made on.
    friend class Dataset;
    static void datasetCreated(Dataset& dataset);
    static void datasetDestroyed(Dataset& dataset);

    std::string conninfoFromParams() const;

    std::string m_name;
    std::vector<std::string> m_params;
    Connection m_conn = Connection::detached();
    std::function<void(Connection&)> m_afterConnect;
    std::vector<Dataset*> m_datasets;
};

} // namespace norva::db
