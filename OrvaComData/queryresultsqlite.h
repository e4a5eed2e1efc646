#pragma once

#include "OrvaComData/sqlconnection.h"

#include <mutex>

// The rows of one SQLite query, copied out of the statement so the connection is free again.
class ORVACOMDATA_EXPORT QueryResultSqlite : public QueryResult
{
public:
    QueryResultSqlite(uint64_t rowCount, uint32_t fieldCount);
    ~QueryResultSqlite() override;

    bool NextRow() override;
    bool getInitStatus(SqlRawTable &table) override;
    const Field *Fetch() const override { return m_currentRow; }
    uint32_t GetFieldCount() const override { return m_fieldCount; }
    uint64_t GetRowCount() const override { return m_rowCount; }
    std::string GetJsonResult() const override;

private:
    std::vector<Field> m_fields;
    const Field *m_currentRow = nullptr;
    uint64_t m_rowIndex = 0;
    uint32_t m_fieldCount = 0;
    uint64_t m_rowCount = 0;
    // Built on first request: most readers walk the rows and never ask for it.
    mutable std::string m_json;
    mutable std::once_flag m_jsonOnce;
};
