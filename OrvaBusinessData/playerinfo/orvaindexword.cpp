#include "OrvaBusinessData/playerinfo/orvaindexword.h"

#include "Common/base/comcode.h"
#include "Common/config/comconfig.h"
#include "Common/config/urlmanager.h"
#include "Common/net/cdealhttpdata.h"
#include "Common/nettool/comnettool.h"

#include <QDebug>

namespace {
constexpr long kTimeoutSeconds = 10;
}

OrvaIndexWord::OrvaIndexWord() = default;

OrvaIndexWord::~OrvaIndexWord()
{
    qDebug() << "OrvaBusinessData Destruct" << "[" << "~OrvaIndexWord" << "]";
}

void OrvaIndexWord::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

long long OrvaIndexWord::now() const
{
    return m_clock ? m_clock() : static_cast<long long>(ComNetTool::GetServiceTime(false));
}

bool OrvaIndexWord::LoadHotWord()
{
    const std::string address =
        UrlManager::instance()->getMainUrl(UrlManager::CMS_HOT_WORDS_URL, 1).getMainUrlAndData();
    m_hotWordAnswer = ComNetTool::GetHttpInfo(address, "GET", kTimeoutSeconds, std::string());
    return !m_hotWordAnswer.empty();
}

std::string OrvaIndexWord::urlencodeAssociationalWord(std::string text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool kept = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')
            || (byte >= '0' && byte <= '9') || byte == '!' || byte == '\'' || byte == '('
            || byte == ')' || byte == '*' || byte == '-' || byte == '.' || byte == '~';
        if (kept) {
            out += static_cast<char>(byte);
        } else if (byte == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

std::string OrvaIndexWord::signature(const std::string &apiSign, const std::string &appKey,
                                     const std::string &q, const std::string &secret)
{
    return ComCode::getMd5("api_sign&" + apiSign + "&app_key&" + appKey + "&q&" + q + "&" + secret);
}

std::string OrvaIndexWord::LoadAssociationalWord(std::string text)
{
    const std::string q = urlencodeAssociationalWord(std::move(text));
    const std::string apiSign = GetOrvaUUID() + "," + GetOrvaFileVersion() + "," + std::to_string(now());
    ComConfig *config = ComConfig::instance();
    const std::string appKey = config->getSuggestAppKey().toStdString();

    CDealHttpData address = UrlManager::instance()->getMainUrl(UrlManager::SO_RAVO_URL, 1);
    address.putData("api_sign", apiSign);
    address.putData("q", q);
    address.putData("app_key", appKey);
    // The secret only enters the digest: it is never sent and never logged.
    address.putData("signature", signature(apiSign, appKey, q, config->getSuggestSecret().toStdString()));
    return ComNetTool::GetHttpInfo(address.getMainUrlAndData(), "GET", kTimeoutSeconds, std::string());
}
