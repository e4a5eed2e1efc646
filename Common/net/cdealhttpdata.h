#pragma once

#include "Common/base/common_global.h"

#include <map>
#include <string>

// One service address: the main URL and its query parameters in key order, rendered back as a
// query, a form body, a full URL or an encrypted query. A plain value owned by one thread.
class ORVACOMMON_EXPORT CDealHttpData
{
public:
    CDealHttpData() = default;
    // With flag 1 a query after the first "?" is split into parameters; otherwise the whole
    // URL stays the main URL.
    CDealHttpData(const std::string &url, int flag);
    CDealHttpData(const CDealHttpData &) = default;
    CDealHttpData &operator=(const CDealHttpData &) = default;
    CDealHttpData(CDealHttpData &&other) noexcept;
    CDealHttpData &operator=(CDealHttpData &&other) noexcept;

    void putData(const std::string &key, const std::string &value);
    bool removeValue(const std::string &key);
    bool contains(const std::string &key) const;

    std::string getPostData() const;
    std::string getPostUrlEncodeData() const;
    std::string getMainUrlAndData() const;
    std::string getMainUrlAndEncodeData() const;
    std::string getAesEncryptData(const std::string &key) const;
    std::string getDomainUrl() const;

    const std::string &getMainUrl() const { return m_mainUrl; }
    const std::map<std::string, std::string> &getParams() const { return m_params; }

private:
    template <typename ValueFn>
    std::string join(ValueFn value) const;
    std::string withQuery(const std::string &query) const;

    std::map<std::string, std::string> m_params;
    std::string m_mainUrl;
};
