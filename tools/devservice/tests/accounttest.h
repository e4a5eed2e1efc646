/*
 * Builds signed and encrypted account requests, sends them and reads the replies. A password goes
 * through rsa() into loginBody(), post() sends the form with or without a session cookie, and the
 * readers take the code or a cookie from the result. All of it works on the suite's one service,
 * which must be running first.
 */
#pragma once

#include "tools/devservice/tests/clientside.h"
#include "tools/devservice/tests/testservice.h"

#include <Poco/JSON/Object.h>

namespace devtest {

// Account requests as the client forms them, against the suite's emulator.
class AccountTest : public ServiceTest
{
protected:
    static std::string appid() { return service->data.deploymentValue("usercenter_app_id"); }
    static std::string rsa(const std::string &password)
    {
        return client::encoded(client::rsaField(service->rsa->publicKeyBody(), password));
    }
    static Response post(const std::string &path, const std::string &body, const std::string &cookie = {})
    {
        std::vector<std::pair<std::string, std::string>> headers;
        if (!cookie.empty())
            headers.emplace_back("Cookie", "verifycode=" + cookie);
        return request(port(), "POST", path, body, headers);
    }
    static std::string loginBody(const std::string &user, const std::string &password, const std::string &captcha = {})
    {
        // The signature covers the fields in this order. The fixed timestamp gives tests a known
        // text to alter.
        return client::signedForm({{"appid", appid()}, {"captcha_pass_code", captcha}, {"password", rsa(password)},
                                   {"timestamp", "1767225600"}, {"username", user}});
    }
    static std::string code(const Response &r) { return r.object()->getValue<std::string>("code"); }
    // The value of a "Set-Cookie" line by name; empty when none.
    static std::string cookieValue(const Response &r, const std::string &name)
    {
        // For "verifycode=abc; Path=/" the semicolon is at 14, so 14 - 10 - 1 leaves the 3
        // characters "abc". Without a semicolon the rest of the line is taken.
        for (const std::string &line : r.cookies)
            if (line.rfind(name + "=", 0) == 0)
                return line.substr(name.size() + 1, line.find(';') - name.size() - 1);
        return {};
    }
    static std::string cookieLine(const Response &r, const std::string &name)
    {
        for (const std::string &line : r.cookies)
            if (line.rfind(name + "=", 0) == 0)
                return line;
        return {};
    }
    static std::string session(const char *user)
    {
        return postJson(port(), "/_dev/session", std::string("{\"user\":\"") + user + "\"}")
            .object()->getValue<std::string>("verifycode");
    }
};

} // namespace devtest
