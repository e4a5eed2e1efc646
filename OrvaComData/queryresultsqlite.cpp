/*
 * Holds a finished query's cells in one flat array and walks it row by row. The constructor fixes
 * the dimensions, getInitStatus then takes over the cells and makes the first row current, and
 * NextRow moves a pointer into that array.
 */
#include "OrvaComData/queryresultsqlite.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

QueryResultSqlite::QueryResultSqlite(uint64_t rowCount, uint32_t fieldCount)
    : m_fieldCount(fieldCount), m_rowCount(rowCount)
{
}

QueryResultSqlite::~QueryResultSqlite()
{
    qDebug() << "OrvaComData Destruct" << "[" << "~QueryResultSqlite" << "]";
}

// Three rows of two columns need exactly six cells. A mismatch returns false before anything is
// moved, leaving the table intact; success empties its cells.
bool QueryResultSqlite::getInitStatus(SqlRawTable &table)
{
    if (table.names.size() != m_fieldCount || table.rows != m_rowCount
        || table.cells.size() != m_rowCount * m_fieldCount)
        return false;
    m_fields = std::move(table.cells);
    m_rowIndex = 0;
    m_currentRow = m_fields.empty() ? nullptr : m_fields.data();
    return true;
}

bool QueryResultSqlite::NextRow()
{
    // The first row is already current, so two rows give one true, then false with Fetch null.
    if (!m_currentRow || m_rowIndex + 1 >= m_rowCount) {
        m_currentRow = nullptr;
        return false;
    }
    ++m_rowIndex;
    m_currentRow = m_fields.data() + m_rowIndex * m_fieldCount;
    return true;
}

std::string QueryResultSqlite::GetJsonResult() const
{
    std::call_once(m_jsonOnce, [this] {
        QJsonArray rows;
        for (uint64_t r = 0; r < m_rowCount; ++r) {
            QJsonObject row;
            for (uint32_t c = 0; c < m_fieldCount; ++c) {
                const Field &cell = m_fields[r * m_fieldCount + c];
                // Columns sharing a name share one key, and the last one's value stays.
                row.insert(QString::fromStdString(cell.GetName()),
                           QString::fromStdString(cell.GetString()));
            }
            rows.append(row);
        }
        m_json = QJsonDocument(rows).toJson(QJsonDocument::Indented).toStdString();
    });
    return m_json;
}
