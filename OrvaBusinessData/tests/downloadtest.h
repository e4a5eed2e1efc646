#pragma once

#include "Common/config/comconfig.h"
#include "Common/tests/servicefixture.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/download/cusercenterdownload.h"
#include "OrvaBusinessData/download/downloadseams.h"
#include "OrvaBusinessData/tests/fakedownloadengine.h"
#include "OrvaBusinessData/tests/vdndouble.h"
#include "TestKit/signalwait.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <memory>
#include <string>
#include <vector>

namespace downloadtest {

// A user of its own with the fake engine behind every manager the test makes.
class DownloadTest : public servicetest::ServiceTest
{
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        useFreshEngine();
    }

    // A new fake engine behind the managers made from now on (the current one is dropped).
    void useFreshEngine(DownloadServices services = DownloadServices())
    {
        manager.reset();
        engine = std::make_unique<FakeDownloadEngine>();
        FakeDownloadEngine *fake = engine.get();
        services.makeEngine = [fake] { return fake; };
        services.freeEngine = [](IDownload *&made) { made = nullptr; };
        download_testing::setServices(services);
    }

    void TearDown() override
    {
        manager.reset();
        download_testing::setServices(DownloadServices());
        engine.reset();
        ServiceTest::TearDown();
    }

    CUserCenterDownLoad &make()
    {
        manager.reset();
        manager = std::make_unique<CUserCenterDownLoad>(nullptr);
        return *manager;
    }

    // The default download root, as the manager starts on it.
    static std::string root() { return ComConfig::instance()->getUserDownloadDir().toStdString(); }
    static QString dataFile(const char *name) { return userData() + QLatin1String(name); }

    struct Reply
    {
        int code = 0;
        CommandResult result;
        bool has(const char *key) const { return result->has(key); }
        std::string text(const char *key) const { return result->getValue<std::string>(key); }
        int number(const char *key) const { return result->getValue<int>(key); }
    };

    Reply send(unsigned long long cmd, const Poco::DynamicStruct &params = Poco::DynamicStruct())
    {
        InputMessage message(cmd, params, InputMessage::UserCenter);
        Reply reply;
        reply.result = new Poco::JSON::Object();
        reply.code = manager->handleMessage(message, reply.result);
        return reply;
    }

    template <typename T>
    Reply send(unsigned long long cmd, const char *key, const T &value)
    {
        Poco::DynamicStruct params;
        params.insert(key, value);
        return send(cmd, params);
    }

    // A resolved video as the adding side hands it over: chapters with the given lengths.
    static std::string resolved(const std::string &id, int chapters = 1)
    {
        QJsonArray list;
        for (int i = 0; i < chapters; ++i)
            list.append(QJsonObject{{"url", QString("http://127.0.0.1:9/%1/%2.ts").arg(id.c_str()).arg(i)},
                                    {"duration", 4}});
        QJsonObject video{{"videoId", QString::fromStdString(id)},
                          {"videoVsid", ""},
                          {"videoTitle", QString::fromStdString(id)},
                          {"videoSetType", 1},
                          {"videoType", 2},
                          {"mp4info", QJsonObject{{"chapters", list}}}};
        return QJsonDocument(video).toJson(QJsonDocument::Compact).toStdString();
    }

    // A resolved episode of a set; a negative number leaves "videoIndex" out.
    static std::string setEpisode(const std::string &id, const std::string &setId, int index,
                                  const std::string &cdnCode = std::string())
    {
        QJsonObject video = QJsonDocument::fromJson(QByteArray::fromStdString(resolved(id))).object();
        video.insert("videoVsid", QString::fromStdString(setId));
        if (index >= 0)
            video.insert("videoIndex", index);
        if (!cdnCode.empty()) {
            QJsonObject stream = video.value("mp4info").toObject();
            stream.insert("cdn_code", QString::fromStdString(cdnCode));
            video.insert("mp4info", stream);
        }
        return QJsonDocument(video).toJson(QJsonDocument::Compact).toStdString();
    }

    // A task put into the engine as it is, with its description text exactly as given.
    void storeTask(const std::string &id, const std::string &description)
    {
        DownloadTaskInfo info;
        info.taskId = id;
        info.title = id;
        info.duration = description;
        info.coverImage = "http://127.0.0.1:9/" + id + ".jpg";
        info.segments = {"http://127.0.0.1:9/" + id + "/0.ts"};
        ASSERT_EQ(engine->AddTask(info), DL_OK);
    }

    // A video still to be resolved, queued under its set with its episode number.
    void queueVideo(const std::string &id, const std::string &setId, int index = 0)
    {
        stuTaskInfo info;
        info.videoId = id;
        info.videoVsid = setId;
        info.videoPic = "pic-" + id;
        info.videoTitle = "title-" + id;
        info.videoIndex = index;
        manager->AddWaitDownTask(id, info);
    }

    static QJsonObject objectOf(const std::string &text)
    {
        return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
    }
    static QJsonArray arrayOf(const std::string &text)
    {
        return QJsonDocument::fromJson(QByteArray::fromStdString(text)).array();
    }

    // A video as the pages pick it for 2237.
    struct Pick
    {
        Pick(std::string videoId, std::string set = std::string(), int episode = 0, std::string title = std::string(),
             std::string image = std::string())
            : id(std::move(videoId)), setId(std::move(set)), order(episode), setTitle(std::move(title)),
              setImage(std::move(image))
        {
        }
        std::string id;
        std::string setId;
        int order;
        std::string setTitle;
        std::string setImage;
    };

    static std::string picks(const std::vector<Pick> &videos)
    {
        QJsonArray list;
        for (const Pick &video : videos) {
            list.append(QJsonObject{{"videoId", QString::fromStdString(video.id)},
                                    {"videoVsid", QString::fromStdString(video.setId)},
                                    {"videoTitle", QString::fromStdString("Title " + video.id)},
                                    {"videoSnapImg", QString::fromStdString("http://127.0.0.1:9/snap/" + video.id)},
                                    {"videoOrder", QString::number(video.order)},
                                    {"videoSetImg", QString::fromStdString(video.setImage)},
                                    {"videoSetTitle", QString::fromStdString(video.setTitle)}});
        }
        return QJsonDocument(list).toJson(QJsonDocument::Compact).toStdString();
    }

    Reply add(const std::vector<Pick> &videos) { return send(cmd::AddDownloadVideoTask, "videoid", picks(videos)); }

    // The fake engine behind the next manager, with the video services answered by `vdn`.
    void useVdn(const VdnDouble &vdn) { useFreshEngine(vdn.services()); }

    static QString waitFile() { return dataFile("/waitdownloadmsg.txt"); }
    static QJsonArray waitFileRecords()
    {
        return QJsonDocument::fromJson(readFile(waitFile())).array();
    }
    // The video ids the wait file holds, in its order.
    static std::vector<std::string> waitFileIds()
    {
        std::vector<std::string> ids;
        for (const QJsonValue &record : waitFileRecords())
            ids.push_back(record.toObject().value("videoId").toString().toStdString());
        return ids;
    }

    bool engineHas(const std::string &id) const { return engine->HasExistTask(id.c_str()); }

    std::unique_ptr<FakeDownloadEngine> engine;
    std::unique_ptr<CUserCenterDownLoad> manager;
};

// The mark the manager keeps on an engine task: 1 while it waits for a running slot.
inline int userValue(FakeDownloadEngine &engine, const std::string &id)
{
    DownloadTaskStatus status {};
    engine.GetTaskStatus(id, status);
    return status.userData[0];
}

} // namespace downloadtest
