#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace devservice {

// One request as the handlers see it: queries and forms decoded, headers by lower-case name.
struct Request
{
    std::string method;
    std::string path;     // decoded path, no query
    std::string rawQuery; // as sent, without "?"
    std::vector<std::pair<std::string, std::string>> query;
    std::vector<std::pair<std::string, std::string>> queryRaw;
    std::map<std::string, std::string> headers;
    std::map<std::string, std::string> cookies;
    std::string body;
    std::vector<std::pair<std::string, std::string>> form; // url-encoded bodies only
    int port = 0;
    bool secure = false; // came over the TLS port
    std::string origin; // "http://127.0.0.1:<http port>"

    std::string param(const std::string &name, const std::string &fallback = {}) const;
    bool hasParam(const std::string &name) const;
    std::string rawParam(const std::string &name) const; // as sent, still encoded
    std::vector<std::string> params(const std::string &name) const; // every value of a repeated name
    std::string field(const std::string &name, const std::string &fallback = {}) const;
    std::string header(const std::string &lowerName) const;
    std::string cookie(const std::string &name) const;
};

struct Reply
{
    int status = 200;
    std::string contentType = "application/json; charset=utf-8";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string verdict; // signature check result, for the request log
    std::string route;   // the route that answered, empty when none did

    static Reply json(const std::string &body, int status = 200);
    static Reply text(const std::string &body, const std::string &type = "text/plain; charset=utf-8");
    static Reply error(int status, const std::string &message);
};

using Handler = std::function<Reply(const Request &)>;

// Exact paths with method dispatch, and a few prefix routes; unknown paths answer 404.
class Router
{
public:
    // The route a request reaches: its name ("GET /ktyy", "* /fb/service", "* /img/*") and
    // handler; no handler when none serves it.
    struct Match
    {
        std::string name;
        const Handler *handler = nullptr;
    };

    // method "" serves every method of that path that has no route of its own.
    void add(const std::string &method, const std::string &path, Handler handler);
    void addPrefix(const std::string &prefix, Handler handler);
    Match match(const Request &request) const;
    bool has(const std::string &method, const std::string &path) const;

private:
    std::map<std::string, std::map<std::string, Handler>> m_exact;
    std::vector<std::pair<std::string, Handler>> m_prefixes; // longest first
};

// Percent-decoding of a query or form component ("+" is a blank).
std::string formDecode(const std::string &text);
std::string percentEncode(const std::string &text);
std::vector<std::pair<std::string, std::string>> parseForm(const std::string &text, bool decode = true);

} // namespace devservice
