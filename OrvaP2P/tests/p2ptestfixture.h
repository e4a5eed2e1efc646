#pragma once

#include "Common/config/comconfig.h"
#include "Common/config/comserverconfig.h"
#include "Common/tests/serverconfigreset.h"
#include "Common/toolkit/comtool.h"
#include "OrvaP2P/p2pstream.h"
#include "OrvaP2P/tests/fakeengineclient.h"
#include "TestKit/testfiles.h"

#include <QJsonObject>
#include <memory>

// An adapter on the fake engine, with the main configuration's P2P keys set per test.
class P2PAdapterTest : public configtest::ServerConfigTest
{
protected:
    static constexpr const char *kDefaultKey = "Tq7vLm2xRw9pZs4k";

    void SetUp() override
    {
        configtest::ServerConfigTest::SetUp();
        engine().reset();
    }

    static FakeEngineClient &engine() { return FakeEngineClient::full(); }

    // The server's P2P model and, when given, its enciphered configuration.
    static void serve(const char *model, const std::string &config = std::string())
    {
        QJsonObject main{{"xp2p_model", model}};
        if (!config.empty())
            main.insert(QStringLiteral("xp2p_config"), QString::fromStdString(config));
        ASSERT_TRUE(ComServerConfig::instance()->initServerConfig(configtest::document(main)));
    }

    static std::string encipher(const std::string &plain, const std::string &key = kDefaultKey)
    {
        return ComTool::aes_128_cbc_pkcs7_encrypt(plain, key, key);
    }

    static std::unique_ptr<P2PStream> adapterOn(const char *engineFile = FAKE_P2P_ENGINE)
    {
        auto adapter = std::make_unique<P2PStream>();
        EXPECT_TRUE(adapter->setEngineFile(QString::fromLocal8Bit(engineFile)));
        return adapter;
    }

    // setting.ini of the test's user before the settings are read.
    void writeSettings(const QByteArray &ini)
    {
        ComConfig::freeinstance();
        ASSERT_TRUE(testkit::writeFile(userData.dataHome() + "/Orva/userdata/config/setting.ini", ini));
    }
};
