#include "Common/net/cdealhttpdata.h"

#include "Common/base/comcode.h"
#include "Common/toolkit/comtool.h"

CDealHttpData::CDealHttpData(const std::string &url, int flag)
{
    const size_t question = url.find('?');
    if (flag != 1 || question == std::string::npos) {
        m_mainUrl = url;
        return;
    }
    m_mainUrl = url.substr(0, question);
    // Bytes are kept as they come: a value keeps its percent-escapes and its UTF-8.
    const std::string query = url.substr(question + 1);
    size_t start = 0;
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos)
            end = query.size();
        const std::string piece = query.substr(start, end - start);
        if (!piece.empty()) {
            // The value ends at the piece's second "=", as the service's own addresses expect.
            const size_t eq = piece.find('=');
            if (eq == std::string::npos) {
                putData(piece, std::string());
            } else {
                const size_t nextEq = piece.find('=', eq + 1);
                putData(piece.substr(0, eq),
                        piece.substr(eq + 1, nextEq == std::string::npos ? std::string::npos : nextEq - eq - 1));
            }
        }
        start = end + 1;
    }
}

CDealHttpData::CDealHttpData(CDealHttpData &&other) noexcept
    : m_params(std::move(other.m_params)), m_mainUrl(std::move(other.m_mainUrl))
{
    other.m_params.clear();
    other.m_mainUrl.clear();
}

CDealHttpData &CDealHttpData::operator=(CDealHttpData &&other) noexcept
{
    if (this != &other) {
        m_params = std::move(other.m_params);
        m_mainUrl = std::move(other.m_mainUrl);
        other.m_params.clear();
        other.m_mainUrl.clear();
    }
    return *this;
}

void CDealHttpData::putData(const std::string &key, const std::string &value)
{
    m_params[key] = value;
}

bool CDealHttpData::removeValue(const std::string &key)
{
    return m_params.erase(key) > 0;
}

bool CDealHttpData::contains(const std::string &key) const
{
    return m_params.count(key) > 0;
}

template <typename ValueFn>
std::string CDealHttpData::join(ValueFn value) const
{
    std::string out;
    for (const auto &param : m_params) {
        if (!out.empty())
            out += '&';
        out += param.first;
        out += '=';
        out += value(param.second);
    }
    return out;
}

std::string CDealHttpData::withQuery(const std::string &query) const
{
    return m_params.empty() ? m_mainUrl : m_mainUrl + "?" + query;
}

std::string CDealHttpData::getPostData() const
{
    return join([](const std::string &value) { return value; });
}

std::string CDealHttpData::getPostUrlEncodeData() const
{
    return join([](const std::string &value) { return ComCode::urlEncode(value); });
}

std::string CDealHttpData::getMainUrlAndData() const
{
    return withQuery(getPostData());
}

std::string CDealHttpData::getMainUrlAndEncodeData() const
{
    return withQuery(getPostUrlEncodeData());
}

std::string CDealHttpData::getAesEncryptData(const std::string &key) const
{
    return join([&key](const std::string &value) {
        // The cipher operation already gives its result as Base64 text.
        return ComCode::urlEncode(ComTool::aes_128_cbc_pkcs7_encrypt(value, key, key));
    });
}

std::string CDealHttpData::getDomainUrl() const
{
    if (m_mainUrl.size() <= 8)
        return m_mainUrl;
    const size_t slash = m_mainUrl.find('/', 8);
    return slash == std::string::npos ? m_mainUrl : m_mainUrl.substr(0, slash);
}
