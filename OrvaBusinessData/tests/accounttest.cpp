#include "OrvaBusinessData/tests/accounttest.h"
#include "OrvaBusinessData/common/commandid.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>

AccountEmulator *AccountTest::emulator = nullptr;
QString AccountTest::capturedLog;
std::mutex AccountTest::logMutex;

namespace {

bool offline()
{
    return false;
}

void captureLog(QtMsgType, const QMessageLogContext &, const QString &text)
{
    std::lock_guard<std::mutex> lock(AccountTest::logMutex);
    AccountTest::capturedLog += text + QLatin1Char('\n');
}

} // namespace

void AccountTest::SetUpTestSuite()
{
    emulator = new AccountEmulator();
    ASSERT_TRUE(emulator->start());
}

void AccountTest::TearDownTestSuite()
{
    delete emulator;
    emulator = nullptr;
}

void AccountTest::SetUp()
{
    ComServerConfig::freeinstance();
    ComConfig::freeinstance();
    UrlHosts::resetToDefaults();
    m_user = std::make_unique<testkit::TempUserData>();
    ASSERT_TRUE(m_user->isValid());
    comnettool_testing::resetServerClock();
    comnettool_testing::setNetworkCheck(&offline);
    {
        QSettings settings(userData() + QStringLiteral("config/setting.ini"), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Service/user_rsa_public_key"), emulator->publicKeyBody());
        settings.setValue(QStringLiteral("Service/usercenter_app_id"), QStringLiteral("TestApp"));
    }
    ComConfig::freeinstance();
    configure(QJsonObject());
    OrvaDispatchTask::instance()->init_task_fun();
    resetScripts();
    clearRequests();
    {
        std::lock_guard<std::mutex> lock(logMutex);
        capturedLog.clear();
    }
    qInstallMessageHandler(captureLog);
    userCenter = std::make_unique<OrvaUserCenterData>(&store);
    ASSERT_FALSE(ComUserInfo::instance()->IsLogged());
}

void AccountTest::TearDown()
{
    qInstallMessageHandler(nullptr);
    // No secret in the log, and outside the decoded user record none in any file.
    const char *neverStored[] = {accountsecrets::kPassword, accountsecrets::kNewPassword,
                                 accountsecrets::kCardPassword, accountsecrets::kSmsCode,
                                 accountsecrets::kMemberToken};
    const char *recordOnly[] = {accountsecrets::kCookie, accountsecrets::kRotatedCookie};
    {
        std::lock_guard<std::mutex> lock(logMutex);
        for (const char *secret : neverStored)
            EXPECT_FALSE(capturedLog.contains(QLatin1String(secret))) << "log holds " << secret;
        for (const char *secret : recordOnly)
            EXPECT_FALSE(capturedLog.contains(QLatin1String(secret))) << "log holds " << secret;
    }
    const QString record = UserRecord::path();
    QDirIterator files(userData(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray content = file.readAll();
        if (path == record)
            content = ComFile::getFileContent(path, true).toUtf8();
        for (const char *secret : neverStored)
            EXPECT_FALSE(content.contains(secret)) << path.toStdString() << " holds " << secret;
        if (path != record) {
            for (const char *secret : recordOnly)
                EXPECT_FALSE(content.contains(secret)) << path.toStdString() << " holds " << secret;
        }
    }

    userCenter.reset();
    ComUserInfo::instance()->Logout();
    comuserinfo_testing::setMacAddressSource(nullptr);
    comnettool_testing::setNetworkCheck(nullptr);
    comnettool_testing::resetServerClock();
    ComServerConfig::freeinstance();
    ComConfig::freeinstance();
    UrlHosts::resetToDefaults();
    m_user.reset();
}

void AccountTest::configure(const QJsonObject &overrides)
{
    QJsonObject main = emulator->mainConfiguration();
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        main.insert(it.key(), it.value());
    QJsonObject data;
    data.insert(QStringLiteral("main"), main);
    QJsonObject root;
    root.insert(QStringLiteral("data"), data);
    ASSERT_TRUE(ComServerConfig::instance()->initServerConfig(
        QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Compact))));
}

void AccountTest::resetScripts()
{
    QJsonObject info;
    info.insert(QStringLiteral("userId"), QStringLiteral("U1"));
    info.insert(QStringLiteral("userName"), QStringLiteral("account-name"));
    info.insert(QStringLiteral("nickName"), QStringLiteral("Nick"));
    info.insert(QStringLiteral("userFace"), QStringLiteral("https://img.example/face.png"));
    for (int i = 0; i < kAccountRouteCount; ++i)
        emulator->script(kAccountRoutes[i].path, AccountEmulator::accepted());
    emulator->script(paths::kUserInfo, AccountEmulator::accepted(info));
    emulator->script(paths::kIsAuth, AccountEmulator::accepted(QStringLiteral("1")));
    emulator->script(paths::kLogin, AccountEmulator::loginCookies("U1", accountsecrets::kCookie));
    emulator->script(paths::kRefresh, AccountEmulator::loginCookies("U1", accountsecrets::kRotatedCookie));
    emulator->script(paths::kToken, AccountEmulator::member(10000, {{"token", accountsecrets::kMemberToken}}));
    QJsonObject card{{"type", 2}, {"orderStatus", 2}, {"isAutoPay", false}, {"expiredTime", 1900000000000.0},
                     {"payCardRuleId", 1}};
    emulator->script(paths::kMemberInfo,
                     AccountEmulator::member(10000, {{"memberPayCardsRelationRespList", QJsonArray{card}}}));
    for (const char *member : {paths::kCard, paths::kOrder, paths::kVideoAuth})
        emulator->script(member, AccountEmulator::member(10000, {}));
}

std::vector<RecordingStore::Posted> AccountTest::run(unsigned long long cmd, const Poco::DynamicStruct &params)
{
    store.posted.clear();
    InputMessage message(cmd, params);
    userCenter->dispatchTask(message);
    return store.posted;
}

void AccountTest::loginAs(const QByteArray &userId, const QByteArray &cookie, bool remember, bool autoLogin)
{
    emulator->script(paths::kLogin, AccountEmulator::loginCookies(userId, cookie));
    QJsonObject info;
    info.insert(QStringLiteral("userId"), QString::fromLatin1(userId));
    info.insert(QStringLiteral("nickName"), QStringLiteral("Nick"));
    emulator->script(paths::kUserInfo, AccountEmulator::accepted(info));
    Poco::DynamicStruct params;
    params["usernum"] = "account-name";
    params["password"] = accountsecrets::kPassword;
    params["remberuser"] = remember;
    params["autolog"] = autoLogin;
    const auto replies = run(cmd::LoadLoginData, params);
    ASSERT_EQ(replies.size(), 1u);
    ASSERT_TRUE(ComUserInfo::instance()->IsLogged());
    ASSERT_EQ(ComUserInfo::instance()->GetUserId(), userId.toStdString());
}

QJsonObject AccountTest::recordObject()
{
    return QJsonDocument::fromJson(ComFile::getFileContent(UserRecord::path(), true).toUtf8()).object();
}

void AccountTest::writeRecord(const QJsonObject &record)
{
    ASSERT_TRUE(ComFile::writeContent(UserRecord::path(),
                                      QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact)), true));
}

int AccountTest::fileMode(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return static_cast<int>(st.st_mode & 0777);
}
