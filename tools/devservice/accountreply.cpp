/*
 * Builds the code/message/data answers, reads request fields and records check verdicts for the
 * account routes. A plain field goes through value(), while an encrypted one passes from
 * binaryField() through Base64 to the private key in password(). The functions hold no state of
 * their own: sessions, key and options come from the Service passed in.
 */
#include "tools/devservice/accountreply.h"

#include "tools/devservice/crypto.h"
#include "tools/devservice/service.h"

namespace devservice {

namespace account {

Reply reply(const Service &s, const std::string &code, const std::string &message, const Poco::Dynamic::Var &data)
{
    JObject o = newObject();
    o->set("code", code);
    o->set("message", message);
    o->set("data", data);
    return s.reply(o);
}

Reply reply(const Service &s, const std::string &code, const std::string &message)
{
    // The data member is still present, as an empty object.
    return reply(s, code, message, newObject());
}

std::string cookieLine(const std::string &name, const std::string &value, bool secure)
{
    return name + "=" + value + "; Path=/; HttpOnly" + (secure ? "; Secure" : "");
}

void logIn(Service &s, const Request &request, Reply &reply, const std::string &userId)
{
    // The session comes first because its return value is what the second cookie carries. Each
    // cookie needs a Set-Cookie header of its own.
    const std::string verifycode = s.sessions.open(userId);
    reply.headers.emplace_back("Set-Cookie", cookieLine("userSeqId", userId, request.secure));
    reply.headers.emplace_back("Set-Cookie", cookieLine("verifycode", verifycode, request.secure));
}

namespace {

// A text part of a multipart body: the part whose disposition names the field.
std::string multipartField(const std::string &body, const std::string &name)
{
    const std::string marker = "name=\"" + name + "\"";
    const size_t at = body.find(marker);
    if (at == std::string::npos)
        return {};
    const size_t start = body.find("\r\n\r\n", at);
    if (start == std::string::npos)
        return {};
    const size_t end = body.find("\r\n", start + 4);
    // The value runs from after the blank line to the next line break. With start 40 and end 50 it
    // is the 6 characters from 44.
    return body.substr(start + 4, end == std::string::npos ? std::string::npos : end - start - 4);
}

} // namespace

std::string value(const Request &request, const std::string &name)
{
    // The first form field of that name wins, even when empty; an empty multipart part falls
    // through to the query.
    for (const auto &item : request.form)
        if (item.first == name)
            return item.second;
    if (request.header("content-type").rfind("multipart/form-data", 0) == 0) {
        const std::string part = multipartField(request.body, name);
        if (!part.empty())
            return part;
    }
    return request.param(name);
}

std::string binaryField(const Request &request, const std::string &name)
{
    std::string raw;
    // There is no early exit, so the last field of a repeated name wins, unlike in value().
    for (const auto &item : parseForm(request.body, false))
        if (item.first == name)
            raw = item.second;
    std::string escaped;
    // Escaping each plus first lets formDecode give it back: "ab+c%3D" becomes "ab%2Bc%3D", then
    // "ab+c=".
    for (char c : raw)
        escaped += c == '+' ? std::string("%2B") : std::string(1, c);
    return formDecode(escaped);
}

std::optional<std::string> password(const Service &s, const Request &request, const std::string &name)
{
    std::string cipher;
    std::string plain;
    if (!crypto::base64Decode(binaryField(request, name), cipher) || !s.rsa->decrypt(cipher, plain))
        return std::nullopt;
    return plain;
}

bool check(const Service &s, bool passed, const std::string &name, std::string &verdict)
{
    if (!verdict.empty())
        verdict += ";";
    // Verdicts join with semicolons, as in "appid ok;sign mismatch (lax)". A lax mismatch is
    // recorded though the request goes on.
    verdict += name + (passed ? " ok" : s.options.laxSignatures ? " mismatch (lax)" : " mismatch");
    return passed || s.options.laxSignatures;
}

} // namespace account

} // namespace devservice
