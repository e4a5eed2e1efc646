#pragma once

#include "Common/base/comcode.h"
#include "Common/tests/servicefixture.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/common/orvadispatchtask.h"
#include "OrvaBusinessData/tests/recordingstore.h"
#include "OrvaBusinessData/videolibrary/cvideolibrarydata.h"
#include "OrvaBusinessData/videolibrary/orvavideolibrarydata.h"
#include "TestKit/fixtureserver.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <memory>
#include <mutex>
#include <sstream>

// A catalogue service on loopback serving the fixture documents (plus generated folders of
// many children), a main configuration pointing at it, a fresh user-data folder and a
// library object whose every reply is recorded.
class VideoLibraryTest : public servicetest::ServiceTest
{
protected:
    static constexpr char kPrefix[] = "/orvapcvip/videolibrary/mainconfigV5/";

    void SetUp() override
    {
        ServiceTest::SetUp();
        OrvaDispatchTask::instance()->init_task_fun();
        server.onPrefix("GET", kPrefix, [this](const testkit::RecordedRequest &r) { return serve(r); });
        ASSERT_TRUE(server.start());
        pointIndexAt(url("index.json"));
        library = freshLibrary();
    }

    void TearDown() override
    {
        library.reset();
        server.stop();
        ServiceTest::TearDown();
    }

    QString url(const QString &relative) const { return server.url(QLatin1String(kPrefix) + relative); }
    static void pointIndexAt(const QString &address)
    {
        useMain(QJsonObject{{QStringLiteral("library_main_url"), address}});
    }

    std::unique_ptr<OrvaVideolibraryData> freshLibrary()
    {
        auto made = std::make_unique<OrvaVideolibraryData>(&store);
        EXPECT_TRUE(made->Init());
        return made;
    }

    // Runs one command as the group's worker does; exactly one reply must come of it.
    CommandResult run(unsigned long long cmd, const Poco::DynamicStruct &params = {})
    {
        const size_t before = store.posted.size();
        InputMessage message(cmd, params);
        library->dispatchTask(message);
        EXPECT_EQ(store.posted.size(), before + 1) << cmd;
        if (store.posted.size() != before + 1)
            return CommandResult(new Poco::JSON::Object);
        EXPECT_EQ(store.posted.back().cmd, cmd);
        return store.posted.back().result;
    }

    CommandResult children(const QJsonObject &request)
    {
        Poco::DynamicStruct params;
        params.insert("id", QJsonDocument(request).toJson(QJsonDocument::Compact).toStdString());
        return run(cmd::LoadCatalogSecondList, params);
    }

    CommandResult page(const std::string &vid, const Poco::Dynamic::Var &pageIndex, int type = 0)
    {
        Poco::DynamicStruct params;
        params.insert("vid", vid);
        params.insert("pageindex", pageIndex);
        params.insert("videolibtype", std::to_string(type));
        return run(cmd::LoadCatalogMorePage, params);
    }

    static QJsonObject nodeRequest(const QString &vid, const QString &parent, int type = 0)
    {
        return {{QStringLiteral("vid"), vid}, {QStringLiteral("parentId"), parent},
                {QStringLiteral("channelSign"), QString()}, {QStringLiteral("videolibtype"), type}};
    }

    static std::string text(const CommandResult &result)
    {
        std::ostringstream out;
        result->stringify(out);
        return out.str();
    }
    static bool failed(const CommandResult &result) { return text(result) == R"({"SUCCESS":0})"; }

    // The "data" array of a success; "SUCCESS" must be the integer 1.
    static QJsonArray dataOf(const CommandResult &result)
    {
        EXPECT_EQ(text(result).find(R"("SUCCESS":1)") != std::string::npos, true) << text(result);
        const std::string data = result->optValue<std::string>("data", "");
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(data));
        EXPECT_TRUE(document.isArray()) << data;
        return document.array();
    }

    static QStringList vidsOf(const QJsonArray &nodes)
    {
        QStringList vids;
        for (const QJsonValue &node : nodes)
            vids << node.toObject().value(QStringLiteral("vid")).toString();
        return vids;
    }
    static QStringList range(const char *stem, int first, int last)
    {
        QStringList vids;
        for (int i = first; i <= last; ++i)
            vids << QString::fromLatin1(stem) + QString::number(i);
        return vids;
    }

    static QString cacheDir() { return userData() + QStringLiteral("videolibrary"); }
    static QString nodeFile(const QString &vid)
    {
        return cacheDir() + QStringLiteral("/node_")
               + QString::fromStdString(ComCode::getMd5(vid.toUtf8().toStdString())) + QStringLiteral(".json");
    }

    // Replaces what the server answers for one document.
    void answer(const QString &relative, const testkit::FixtureReply &reply)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_overrides.insert(relative.toUtf8(), reply);
    }

    int requestsFor(const QString &relative) const
    {
        int count = 0;
        for (const testkit::RecordedRequest &request : server.requests())
            count += request.path == QByteArray(kPrefix) + relative.toUtf8() ? 1 : 0;
        return count;
    }

    testkit::FixtureServer server;
    RecordingStore store;
    std::unique_ptr<OrvaVideolibraryData> library;

private:
    static QByteArray folderOf(int count, const char *stem, int type)
    {
        QJsonArray list;
        for (int i = 0; i < count; ++i)
            list.append(QJsonObject{{QStringLiteral("vid"), QString::fromLatin1(stem) + QString::number(i)},
                                    {QStringLiteral("title"), QStringLiteral("频道") + QString::number(i)},
                                    {QStringLiteral("videolibtype"), type},
                                    {QStringLiteral("firetype"), type == 1 ? 0 : 1}});
        return QJsonDocument(QJsonObject{{QStringLiteral("list"), list}}).toJson(QJsonDocument::Compact);
    }

    testkit::FixtureReply serve(const testkit::RecordedRequest &request)
    {
        const QByteArray relative = request.path.mid(int(sizeof(kPrefix)) - 1);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_overrides.contains(relative))
                return m_overrides.value(relative);
        }
        if (relative == "node/big.json")
            return testkit::FixtureReply::json(200, folderOf(45, "c", 0));
        if (relative == "node/lib-live.json")
            return testkit::FixtureReply::json(200, folderOf(25, "l", 1));
        if (relative.contains(".."))
            return testkit::FixtureReply::notFound();
        QFile file(QStringLiteral(VIDEOLIBRARY_FIXTURES "/") + QString::fromUtf8(relative));
        if (!file.open(QIODevice::ReadOnly))
            return testkit::FixtureReply::notFound();
        return testkit::FixtureReply::json(200, file.readAll());
    }

    std::mutex m_mutex;
    QMap<QByteArray, testkit::FixtureReply> m_overrides;
};
