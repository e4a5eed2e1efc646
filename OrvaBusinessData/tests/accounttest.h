#pragma once

#include "Common/base/comfile.h"
#include "Common/config/comconfig.h"
#include "Common/config/comserverconfig.h"
#include "Common/config/urlhosts.h"
#include "Common/nettool/comnettool.h"
#include "OrvaBusinessData/account/comuserinfo.h"
#include "OrvaBusinessData/account/userrecord.h"
#include "OrvaBusinessData/common/iorvacommondata.h"
#include "OrvaBusinessData/common/orvadispatchtask.h"
#include "OrvaBusinessData/tests/accountemulator.h"
#include "OrvaBusinessData/tests/recordingstore.h"
#include "OrvaBusinessData/usercenter/orvausercenterdata.h"
#include "TestKit/tempuserdata.h"

#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <vector>

// Texts the account must never write to a log or, outside the user record, to a file.
namespace accountsecrets {
constexpr char kPassword[] = "Secret#Pass1";
constexpr char kNewPassword[] = "Fresh#Pass2";
constexpr char kCardPassword[] = "CardPw-77";
constexpr char kSmsCode[] = "SMS-4321";
constexpr char kMemberToken[] = "MTOKEN-1";
constexpr char kCookie[] = "COOKIE-A";
constexpr char kRotatedCookie[] = "COOKIE-B";
} // namespace accountsecrets

// Each case: a fresh user-data folder, logged out, every account row pointed at the emulator,
// whose routes give a well-behaved service until the case scripts otherwise.
class AccountTest : public ::testing::Test
{
public:
    static AccountEmulator *emulator;
    static QString capturedLog;
    static std::mutex logMutex;

protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Runs one command as the user-center worker does; the replies it posted.
    std::vector<RecordingStore::Posted> run(unsigned long long cmd, const Poco::DynamicStruct &params = {});
    // Logs in by password as `userId` with `cookie` (remember and auto-login as given).
    void loginAs(const QByteArray &userId, const QByteArray &cookie, bool remember = false, bool autoLogin = false);
    void resetScripts();
    // Points rows elsewhere: each member replaces the emulator address of its key.
    static void configure(const QJsonObject &overrides);
    // An address where nothing listens.
    static QString deadAddress(const char *path) { return QStringLiteral("http://127.0.0.1:1") + QLatin1String(path); }

    static QJsonObject recordObject();
    static int fileMode(const QString &path);
    static QString userData() { return ComConfig::instance()->getUserDataDir(); }
    static QJsonObject json(const std::string &text)
    {
        return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
    }
    static void writeRecord(const QJsonObject &record);
    int requestCount(const char *path) const { return int(emulator->requestsTo(path).size()); }
    void clearRequests() { emulator->server().clearRequests(); }

    RecordingStore store;
    std::unique_ptr<OrvaUserCenterData> userCenter;

private:
    std::unique_ptr<testkit::TempUserData> m_user;
};

namespace paths {
constexpr char kLogin[] = "/openapi/v2/user/login";
constexpr char kRefresh[] = "/openapi/v2/user/refreshToken";
constexpr char kUserInfo[] = "/openapi/v2/user/info";
constexpr char kIsAuth[] = "/openapi/v2/user/isAuth";
constexpr char kPicCode[] = "/openapi/v2/user/verification/pic/code";
constexpr char kPuzzle[] = "/openapi/v2/user/captcha/dynamic/puzzle";
constexpr char kPuzzleCheck[] = "/openapi/v2/user/captcha/dynamic/puzzle/check";
constexpr char kSmsCode[] = "/openapi/v2/user/verification/sms/code";
constexpr char kQuickLogin[] = "/openapi/v2/user/quickLogin";
constexpr char kBinding[] = "/openapi/v2/user/verification/mobile/binding";
constexpr char kQrCode[] = "/openapi/v2/user/QRCode/login/generationQRCode";
constexpr char kQrStatus[] = "/openapi/v2/user/QRCode/login/getQrcodeStatus";
constexpr char kNickName[] = "/openapi/v2/user/alterNickNameAndFace";
constexpr char kPassword[] = "/account/updatePassword.action";
constexpr char kRegisterPhone[] = "/openapi/v2/user/register/mobile";
constexpr char kRegisterEmail[] = "/openapi/v2/user/register/email";
constexpr char kToken[] = "/cmos-facade-server/openapi/token/generate";
constexpr char kMemberInfo[] = "/cmos-facade-server/api/memberInfo/memberDetailInfo";
constexpr char kCard[] = "/cmos-facade-server/api/card/cancelCard";
constexpr char kOrder[] = "/cmos-facade-server/api/pay/queryTrade";
constexpr char kVideoAuth[] = "/cmos-facade-server/api/memberEquity/memberVideoAuth";
} // namespace paths
