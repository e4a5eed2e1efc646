#pragma once

#include "Common/config/urlmanager.h"

#include <QJsonObject>
#include <QJsonValue>
#include <map>
#include <string>

class CHttpResponse;

// The form of an account-service request: "key=value" items in key order, each value
// percent-encoded once. Values that a cipher already encoded go in unchanged.
class AccountForm
{
public:
    void add(const std::string &key, const std::string &value);
    void addEncoded(const std::string &key, const std::string &encodedValue);
    std::string body() const;
    const std::map<std::string, std::string> &items() const { return m_items; }

private:
    std::map<std::string, std::string> m_items;
};

// The answer of the account service: HTTP 200 and a JSON object with a text "code".
struct AccountReply
{
    bool answered = false;
    std::string code;
    std::string message;
    QJsonValue data;
    // "userSeqId" and "verifycode" (and any other) cookies the asked host set.
    std::map<std::string, std::string> cookies;

    bool accepted() const { return answered && code == "0"; }
    QJsonObject dataObject() const { return data.toObject(); }
    // A text member of the "data" object; empty when absent or not text.
    std::string dataText(const char *key) const;
    std::string cookie(const char *name) const;
};

// Requests to the account service. Every one carries the app id and the server time, is
// sensitive (kept out of the log, no redirects, https or loopback only) and waits 10 s.
class AccountRequest
{
public:
    static constexpr int kTimeoutSeconds = 10;

    // `cookie` null: no Cookie header; otherwise "verifycode=" and the value.
    static AccountReply get(UrlManager::URL_TYPE type, AccountForm form, const std::string *cookie);
    static AccountReply post(UrlManager::URL_TYPE type, AccountForm form, const std::string *cookie,
                             bool sign);
    // The picture-upload form (multipart, one file part "file" named "logo.png").
    static AccountReply postPicture(UrlManager::URL_TYPE type, const QByteArray &png,
                                    const std::string &cookie);

    // The password encrypted with the login public key, percent-encoded; empty when it
    // cannot be (no usable key, too long).
    static std::string encryptPassword(const std::string &password);

    // Cookies of the response that the host of `url` set; lines for other domains are ignored.
    static std::map<std::string, std::string> cookiesFromHost(const CHttpResponse &response,
                                                              const std::string &url);
    // Parses a reply body; false when it is not an account-service answer.
    static bool parse(const std::string &body, AccountReply &reply);

    static std::string appId();
    static std::string timestamp();
};

// Overwrites a secret before its memory is released.
void wipeSecret(std::string &secret);
