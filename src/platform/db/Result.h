#pragma once

#include <libpq-fe.h>
#include <optional>
#include <string>
#include <string_view>

namespace norva::db {

// Owns one PGresult. Values are read as text, exactly as the server sent them: numeric
// amounts keep every digit and are never passed through a double here.
class Result
{
public:
    explicit Result(PGresult* result = nullptr) : m_result(result) {}
    Result(Result&& other) noexcept : m_result(other.m_result) { other.m_result = nullptr; }
    Result& operator=(Result&& other) noexcept;
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    ~Result();

    int rows() const;
    int columns() const;
    int column(std::string_view name) const; // throws std::out_of_range when absent
    std::string columnName(int column) const;

    bool isNull(int row, int column) const;
    std::string text(int row, int column) const; // empty for null
    std::optional<std::string> value(int row, int column) const;
    long long integer(int row, int column) const; // throws on null or non-integer text

    // Rows touched by an INSERT, UPDATE, DELETE, COPY or similar command.
    long long affectedRows() const;

    PGresult* get() const { return m_result; }

private:
    PGresult* m_result;
};

} // namespace norva::db
