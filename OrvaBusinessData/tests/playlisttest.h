#pragma once

#include "Common/tests/servicefixture.h"
#include "TestKit/fixtureserver.h"
#include "TestKit/logcapture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

namespace playlisttest {

// What an output holds before a reader runs, so "left alone" and "emptied" differ.
inline const std::string kSentinel = "untouched";

inline const QByteArray kSetListPath = "/NewVideo/getVideoListByVsetId";

// The playlist sources against a loopback service: the video-list endpoint of the main
// configuration and the set documents both live on one fixture server.
class PlaylistTest : public servicetest::ServiceTest
{
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        ASSERT_TRUE(server.start());
        configure(server.url(QString::fromLatin1(kSetListPath)));
    }

    void TearDown() override
    {
        server.stop();
        ServiceTest::TearDown();
    }

    // `securePictures`: the "pic_use_https" value, none when null. Configurations only merge.
    void configure(const QString &setListAddress, const char *securePictures = nullptr)
    {
        QJsonObject main{{"player_get_videolist_byvsetid", setListAddress}};
        if (securePictures)
            main.insert("pic_use_https", securePictures);
        useMain(main);
    }

    // Answers `path` with the bodies in turn (an empty body is a 500), the last one from then on.
    void serve(const QByteArray &path, const QList<QByteArray> &bodies)
    {
        auto served = std::make_shared<std::atomic<int>>(0);
        server.on("GET", path, [bodies, served](const testkit::RecordedRequest &) {
            const int at = std::min(served->fetch_add(1), bodies.size() - 1);
            const QByteArray body = bodies.value(at);
            return body.isEmpty() ? testkit::FixtureReply::text(500, "") : testkit::FixtureReply::json(200, body);
        });
    }

    void serve(const QByteArray &path, const QByteArray &body) { serve(path, QList<QByteArray>{body}); }

    std::string address(const char *path) const { return server.url(QString::fromLatin1(path)).toStdString(); }

    QList<QString> queries() const
    {
        QList<QString> all;
        for (const testkit::RecordedRequest &request : server.requests())
            all << QString::fromLatin1(request.rawQuery);
        return all;
    }

    static QJsonArray parsedList(const std::string &text)
    {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
        EXPECT_TRUE(doc.isArray()) << text;
        return doc.array();
    }

    static QJsonObject parsedObject(const std::string &text)
    {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
        EXPECT_TRUE(doc.isObject()) << text;
        return doc.object();
    }

    // Compact with keys in byte order: the same text as Qt's compact writer gives for ASCII.
    template <typename Json>
    static std::string rewritten(const Json &json)
    {
        return QJsonDocument(json).toJson(QJsonDocument::Compact).toStdString();
    }

    testkit::FixtureServer server;
};

} // namespace playlisttest
