#pragma once

#include "TestKit/fixtureserver.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// The account and membership service on the loopback fixture server. Every route answers
// from a script a test may change per case; every request is recorded by the server.
class AccountEmulator
{
public:
    struct Script
    {
        int status = 200;
        QJsonValue code = QStringLiteral("0"); // text for the account rows, number for membership
        QString message;
        QJsonValue data = QJsonObject();
        QByteArray rawBody;                      // sent instead of the JSON answer when set
        QByteArray contentType = "application/json";
        std::vector<std::pair<QByteArray, QByteArray>> cookies; // name, value
        bool drop = false;
        QByteArray location; // a redirect target, with status 302
    };

    AccountEmulator();
    ~AccountEmulator();

    bool start();
    testkit::FixtureServer &server() { return m_server; }

    // The "main" object of a configuration that points every account row here.
    QJsonObject mainConfiguration() const;
    // The body of the public key (Base64 DER) of the pair made at start.
    QString publicKeyBody() const { return m_publicKey; }

    // Replaces the script of one path; one-shot scripts are used up in order first.
    void script(const QByteArray &path, const Script &script);
    void scriptOnce(const QByteArray &path, const Script &script);
    // Requests recorded on a path.
    std::vector<testkit::RecordedRequest> requestsTo(const QByteArray &path) const;

    // The plain text of an RSA field as sent (percent-encoded Base64).
    std::string decryptPassword(const QString &encodedField) const;
    static std::string decryptAes(const QString &encodedField, const std::string &key);
    // Form body items, percent-decoded.
    static std::map<QString, QString> formItems(const QByteArray &body);

    static Script accepted(const QJsonValue &data = QJsonObject());
    static Script refusal(const QString &code, const QString &message);
    static Script loginCookies(const QByteArray &userId, const QByteArray &cookie);
    static Script member(int code, const QJsonObject &data);

private:
    testkit::FixtureReply answer(const QByteArray &path);

    testkit::FixtureServer m_server;
    void *m_key = nullptr; // EVP_PKEY
    QString m_publicKey;
    mutable std::mutex m_mutex;
    std::map<QByteArray, Script> m_scripts;
    std::map<QByteArray, std::vector<Script>> m_once;
};

// The rows the account uses: configuration key and path.
struct AccountRoute
{
    const char *key;
    const char *path;
};
extern const AccountRoute kAccountRoutes[];
extern const int kAccountRouteCount;
