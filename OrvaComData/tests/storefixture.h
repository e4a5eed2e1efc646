/*
 * Gives each test a SqliteDataBase on a new file in a temporary folder, with m_db open before the
 * test body runs. openStore() can also be called by itself, for a second store on the same file or
 * for another path.
 */
#pragma once

#include "OrvaComData/sqlitedatabase.h"
#include "TestKit/tempuserdata.h"

#include <QDir>
#include <QString>
#include <gtest/gtest.h>
#include <memory>

// A store on a fresh file in a temporary folder, with the three tables created.
class StoreTest : public ::testing::Test
{
public:
    static std::unique_ptr<SqliteDataBase> openStore(const QString &path, int connections = 2)
    {
        auto db = std::make_unique<SqliteDataBase>();
        const std::string text = ComDataBase::connectionText(path.toUtf8().toStdString());
        if (!db->Initialize(text.c_str(), connections))
            return nullptr;
        return db;
    }

protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp() keeps the test body from running, so tests can use m_db
        // without a null check.
        ASSERT_TRUE(m_home.isValid());
        m_path = m_home.home() + QStringLiteral("/userdata.db");
        m_db = openStore(m_path);
        ASSERT_TRUE(m_db);
        ASSERT_TRUE(m_db->createFavoriteTable());
        ASSERT_TRUE(m_db->createHistoryTable());
        ASSERT_TRUE(m_db->createScheduleTable());
    }

    // The rows of a statement, each cell as text.
    std::vector<std::vector<std::string>> rows(const char *sql, const SqlParams &params = {})
    {
        std::vector<std::vector<std::string>> out;
        auto result = m_db->PQuery(sql, params);
        if (!result)
            return out;
        // The result is on its first row when PQuery() returns it; calling NextRow() first would
        // skip that row.
        do {
            const Field *row = result->Fetch();
            std::vector<std::string> cells;
            for (uint32_t c = 0; c < result->GetFieldCount(); ++c)
                cells.push_back(row[c].GetString());
            out.push_back(cells);
        } while (result->NextRow());
        return out;
    }

    // Declared before m_db and so destroyed after it: the store goes before its folder does.
    testkit::TempUserData m_home;
    QString m_path;
    std::unique_ptr<SqliteDataBase> m_db;
};
