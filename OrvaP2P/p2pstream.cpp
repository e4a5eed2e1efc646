#include "OrvaP2P/p2pstream.h"

#include "Common/base/swallowed.h"
#include "Common/config/comconfig.h"
#include "Common/config/comserverconfig.h"
#include "Common/toolkit/comtool.h"
#include "OrvaP2P/p2pevents.h"

#include <QDebug>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstring>
#include <new>
#include <vector>

namespace {

const int kUnknownModel = 601;

void log(const char *function, int line, const QString &message)
{
    qDebug().noquote() << "[OrvaP2P]" << function << "line:" << line << message;
}

} // namespace

OrvaP2P *createOrvaP2P()
{
    return new P2PStream;
}

void destoryOrvaP2P(const OrvaP2P *p2p)
{
    delete p2p;
}

P2PStream::P2PStream()
{
    ComConfig *config = ComConfig::instance();
    m_defaults.aesKey = config->getP2PAesKey().toStdString();
    m_defaults.package = config->getP2PPackage().toStdString();
    m_defaults.appId = config->getP2PAppId().toStdString();
    m_defaults.appKey = config->getP2PAppKey().toStdString();
    m_defaults.secretKey = config->getP2PSecretKey().toStdString();
}

P2PStream::~P2PStream()
{
    {
        std::lock_guard<std::mutex> lock(p2pLibraryMutex());
        if (g_pP2PStream == this)
            g_pP2PStream = nullptr;
    }
    qDebug() << "OrvaP2P Destruct" << "[" << "~P2PStream" << "]";
    stop();
}

QString P2PStream::model()
{
    return ComServerConfig::instance()->getXP2PModel();
}

bool P2PStream::modelWantsAddresses(const QString &model)
{
    return model == QLatin1String("2") || model == QLatin1String("3");
}

int P2PStream::modelNumber()
{
    return model().toInt(nullptr, 10);
}

bool P2PStream::setEngineFile(const QString &absolutePath)
{
    if (!QFileInfo(absolutePath).isAbsolute() || m_library.isLoaded())
        return false;
    m_library.setFileName(absolutePath);
    return true;
}

bool P2PStream::buildStartParams()
{
    uint16_t version = 1001;
    std::string package = m_defaults.package;
    std::string appId = m_defaults.appId;
    std::string appKey = m_defaults.appKey;
    std::string secretKey = m_defaults.secretKey;

    const std::string plain = ComTool::aes_128_cbc_pkcs7_decrypt(
        ComServerConfig::instance()->getXP2PConfig().toStdString(), m_defaults.aesKey, m_defaults.aesKey);
    // Parsed here rather than by the shared helper: that one logs the text it cannot parse,
    // and this one carries the engine's keys.
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(plain).trimmed());
    if (document.isObject()) {
        const QJsonObject config = document.object();
        const auto take = [&config](const char *key, std::string &into) {
            const QJsonValue value = config.value(QLatin1String(key));
            if (value.isString() && !value.toString().isEmpty())
                into = value.toString().toStdString();
        };
        std::string versionText;
        take("ver", versionText);
        if (!versionText.empty())
            version = static_cast<uint16_t>(QString::fromStdString(versionText).toInt(nullptr, 10));
        take("package", package);
        take("appid", appId);
        take("appkey", appKey);
        take("secretkey", secretKey);
        take("xresid", m_resourceId);
    }
    try {
        m_startParams = std::make_unique<stXp2pStartParams>(
            version, package, appId, appKey, secretKey, ComConfig::instance()->getUserDownloadDir().toStdString());
    } catch (const std::bad_alloc &) {
        logSwallowed("P2PStream start parameters");
        return false;
    }
    return true;
}

bool P2PStream::init()
{
    if (modelWantsAddresses(model()) && !m_startParams && !buildStartParams()) {
        log("init", __LINE__, QStringLiteral("Init p2p failed"));
        return false;
    }
    if (!m_started)
        start();
    return true;
}

int P2PStream::start()
{
    log("start", __LINE__, QString());
    if (m_started)
        return 0;
    if (!createObject(&m_table)) {
        log("start", __LINE__, QStringLiteral("createObject failed!"));
        SetErrorType(ORVA_ERR_P2P_LIBRARY_LOAD);
        return kUnknownModel;
    }
    const int number = modelNumber();
    m_table.AutoStart(number);
    return number >= 0 && number <= 3 ? 0 : kUnknownModel;
}

bool P2PStream::createObject(IUpdateInstaller *table)
{
    if (!table)
        return false;
    if (!m_library.isLoaded() && !m_library.load())
        return false;
    const auto bind = [this](const char *name, auto &entry) {
        entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(m_library.resolve(name));
        return entry != nullptr;
    };
    if (!bind("GetCurVN", table->GetCurVN) || !bind("GetP2PModState", table->GetP2PModState)
        || !bind("AutoStart", table->AutoStart) || !bind("GetStateAutoStart", table->GetStateAutoStart)
        || !bind("AutoStop", table->AutoStop) || !bind("GetErrorCode", table->GetErrorCode)
        || !bind("GetUpdatePercent", table->GetUpdatePercent) || !bind("SetP2PCallback", table->SetP2PCallback))
        return false;
    if (modelWantsAddresses(model())) {
        if (!bind("GetXP2PUrl", table->GetXP2PUrl) || !bind("SetXP2PStartParams", table->SetXP2PStartParams))
            return false;
        // Without parameters (start before init) the engine is not handed a null record.
        if (m_startParams)
            table->SetXP2PStartParams(m_startParams.get());
        if (!bind("SetXP2PLogFunc", table->SetXP2PLogFunc))
            return false;
    }
    if (!bind("SetOptions", table->SetOptions))
        return false;
    table->SetOptions(1, 1);
    {
        // Set before the callback is handed over, so the engine's first event finds it.
        std::lock_guard<std::mutex> lock(p2pLibraryMutex());
        g_pP2PStream = this;
    }
    table->SetP2PCallback(&OnP2PEvent);
    return true;
}

void P2PStream::setInitStatus(bool started)
{
    m_started.store(started);
}

std::string P2PStream::getP2pVer(unsigned) const
{
    return std::string();
}

bool P2PStream::bInitSuccess() const
{
    return m_started.load();
}

int P2PStream::open(int)
{
    return 3002;
}

int P2PStream::read()
{
    if (!m_started || !m_table.GetP2PModState)
        return static_cast<int>(0x80040003u);
    return m_table.GetP2PModState(m_state.c_str(), static_cast<int>(m_state.size()));
}

bool P2PStream::stop()
{
    if (!m_started)
        return false;
    if (m_table.AutoStop)
        m_table.AutoStop();
    if (m_library.isLoaded())
        m_library.unload();
    m_table = IUpdateInstaller();
    m_started = false;
    return true;
}

bool P2PStream::restart()
{
    m_started = false;
    const int number = modelNumber();
    if (number < 0 || number > 3 || !m_table.AutoStop || !m_table.AutoStart)
        return false;
    m_table.AutoStop();
    m_table.AutoStart(number);
    return true;
}

std::pair<std::string, std::string> P2PStream::getXP2pUrl(bool live, const std::string &url)
{
    std::string error = "unknow";
    if (!m_table.GetXP2PUrl) {
        error = "GetXP2pUrl is nullptr.";
        log("getXP2pUrl", __LINE__, QString::fromStdString(error));
        return {std::string(), error};
    }
    const QByteArray encoded = QByteArray::fromStdString(url).toBase64(QByteArray::Base64UrlEncoding
                                                                       | QByteArray::OmitTrailingEquals);
    if (encoded.size() > kMaxEncodedUrl) {
        error = "getXP2p error, address too long: " + std::to_string(encoded.size())
            + " characters of Base64, at most " + std::to_string(kMaxEncodedUrl);
        log("getXP2pUrl", __LINE__, QString::fromStdString(error));
        return {std::string(), error};
    }
    std::vector<char> input(kMaxEncodedUrl + 1, '\0');
    std::vector<char> output(kMaxEncodedUrl + 1, '\0');
    std::memcpy(input.data(), encoded.constData(), static_cast<std::size_t>(encoded.size()));
    int length = kMaxEncodedUrl;
    try {
        const int result = m_table.GetXP2PUrl(live ? 1 : 0, input.data(), output.data(), &length,
                                              m_resourceId.c_str());
        if (result == 0) {
            output.back() = '\0';
            return {std::string(output.data()), std::string()};
        }
        error = "getXP2p error, ret = " + std::to_string(result) + " pInUrl = " + url;
    } catch (...) {
        logSwallowed("P2PStream::getXP2pUrl");
        error = "GetXP2PUrl exception. ret = " + std::to_string(-1);
    }
    log("getXP2pUrl", __LINE__, QString::fromStdString(error));
    return {std::string(), error};
}
