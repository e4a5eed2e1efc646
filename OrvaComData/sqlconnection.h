#pragma once

#include "OrvaComData/orvacomdata_global.h"
#include "OrvaComData/sqlvalue.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// One cell of a query result: its value as text and its column's name.
class ORVACOMDATA_EXPORT Field
{
public:
    Field() = default;
    virtual ~Field() = default;
    Field(const Field &) = default;
    Field(Field &&) noexcept = default;
    Field &operator=(const Field &) = default;
    Field &operator=(Field &&) noexcept = default;

    void SetValue(std::string value, std::string name);
    const std::string &GetString() const { return m_value; }
    const std::string &GetName() const { return m_name; }
    // The value as an integer; an empty or non-numeric text reads 0.
    int64_t GetInt64() const;

private:
    std::string m_value;
    std::string m_name;
};

// Everything a statement returned, every value as text: the column names, then the cells
// row by row (rows times columns), each with its column's name.
struct SqlRawTable
{
    std::vector<std::string> names;
    std::vector<Field> cells;
    size_t rows = 0;
};

// The rows of one query; the first row is current once filled.
class ORVACOMDATA_EXPORT QueryResult
{
public:
    virtual ~QueryResult() = default;
    virtual bool NextRow() = 0;
    virtual bool getInitStatus(SqlRawTable &table) = 0;
    // The cells of the current row, GetFieldCount() of them; null past the last row.
    virtual const Field *Fetch() const = 0;
    virtual uint32_t GetFieldCount() const = 0;
    virtual uint64_t GetRowCount() const = 0;
    // All rows as an indented JSON array of objects of column name: value text.
    virtual std::string GetJsonResult() const = 0;
};

// The current row of a statement being walked, read in place: valid only during the visit.
class ORVACOMDATA_EXPORT SqlRow
{
public:
    virtual ~SqlRow() = default;
    virtual int columnCount() const = 0;
    // NULL reads as an empty text.
    virtual std::string text(int column) const = 0;
    // Read as Field::GetInt64 reads the same value's text.
    virtual int64_t integer(int column) const = 0;
};
// Gets each row in turn; returns false to end the walk there.
using SqlRowVisitor = std::function<bool(const SqlRow &row)>;

// One connection to a database. Used by one statement at a time under its mutex.
class ORVACOMDATA_EXPORT SqlConnection
{
public:
    SqlConnection() = default;
    virtual ~SqlConnection() = default;
    SqlConnection(const SqlConnection &) = delete;
    SqlConnection &operator=(const SqlConnection &) = delete;

    virtual bool Initialize(const char *connectionText) = 0;
    // Null when the statement failed or returned no row.
    virtual std::shared_ptr<QueryResult> Query(const char *sql, const SqlParams &params) = 0;
    // The rows as JSON text; "{}" when the statement failed or returned no row.
    virtual std::string QueryToJson(const char *sql, const SqlParams &params) = 0;
    virtual bool Execute(const char *sql, const SqlParams &params) = 0;
    // Hands each row to `visit` straight from the statement, copying nothing in between.
    // The number of rows visited; -1 when the statement failed.
    virtual int64_t QueryRows(const char *sql, const SqlParams &params, const SqlRowVisitor &visit) = 0;

    // The pieces between separators, in order; a trailing empty piece is dropped. With
    // maxPieces > 0 the last piece keeps the rest of the text, separators included.
    static std::vector<std::string> StrSplit(const char *text, const char *separator,
                                             size_t maxPieces = 0);

    std::mutex &GetMutex() { return m_mutex; }

private:
    std::mutex m_mutex;
};
