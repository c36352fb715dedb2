#pragma once

#include "platform/db/Date.h"

#include <optional>
#include <vector>

namespace norva::db {
class Connection;
}

namespace norva::domain {

// One closing record (norva_fis.apuracao_contabil) as the engines and screens see it.
struct Closing
{
    long long id = 0;
    int company = 0;
    std::optional<db::Date> start; // data_inicial
    std::optional<db::Date> end;   // data_final
    bool consolidated = false;     // escrituracao_consolidada = 1
    // Closed once the stored row names both the user and the date of its closing.
    bool closed = false;
};

// The closings of the companies: by id, by period, and their neighbours in time.
class Closings
{
public:
    explicit Closings(db::Connection& connection);

    std::optional<Closing> byId(long long id) const;
    // The company's closings that start and end on exactly these days, by id.
    std::vector<Closing> ofPeriod(int company, const db::Date& start, const db::Date& end) const;
    // False as well for a closing that does not exist.
    bool isClosed(long long id) const;
    // The company's closing that starts last before `closing` starts, and the one that starts
    // first after it (ties by id); none at either end.
    std::optional<Closing> previous(const Closing& closing) const;
    std::optional<Closing> next(const Closing& closing) const;
    // Whether another closing of the company that ends before `start` is still open, which
    // forbids closing a period starting then; and whether another one that starts after `end`
    // is closed, which forbids reopening a period ending then. `id` is the closing asking.
    bool openBefore(int company, long long id, const db::Date& start) const;
    bool closedAfter(int company, long long id, const db::Date& end) const;

private:
    // Whether another closing of the company meets `condition` ($3 is `date`); the conditions
    // come from this class only.
    bool otherExists(int company, long long id, const char* condition, const db::Date& date) const;
    // The nearest closing of the same company on one side of it in time: `side` is "<" or ">",
    // `order` the direction that puts the nearest first. Both come from this class only.
    std::optional<Closing> neighbour(const Closing& closing, const char* side,
                                     const char* order) const;

    db::Connection& m_connection;
};

} // namespace norva::domain
