#include "Common/nettool/logredact.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <algorithm>
#include <cctype>

const char *const LogRedact::kMask = "***";

namespace {

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// "a=1&password=x" -> "a=1&password=***"; pieces without "=" stay as they are.
std::string maskPairs(const std::string &text)
{
    std::string out;
    out.reserve(text.size());
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string piece = text.substr(start, end - start);
        const size_t eq = piece.find('=');
        if (eq != std::string::npos && LogRedact::isSensitiveName(piece.substr(0, eq)))
            out += piece.substr(0, eq + 1) + LogRedact::kMask;
        else
            out += piece;
        if (end == text.size())
            break;
        out += '&';
        start = end + 1;
    }
    return out;
}

QJsonValue maskJson(const QJsonValue &value)
{
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (LogRedact::isSensitiveName(it.key().toStdString()))
                it.value() = QString::fromLatin1(LogRedact::kMask);
            else
                it.value() = maskJson(it.value());
        }
        return object;
    }
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (int i = 0; i < array.size(); ++i)
            array[i] = maskJson(array.at(i));
        return array;
    }
    return value;
}

} // namespace

bool LogRedact::isSensitiveName(const std::string &name)
{
    static const char *const kWords[] = {"pass", "pwd", "code", "token", "cookie", "secret",
                                         "ticket", "session", "auth", "sign", "key", "captcha",
                                         "nonce", "credential", "verif", "seqid"};
    const std::string text = lower(name);
    for (const char *word : kWords) {
        if (text.find(word) != std::string::npos)
            return true;
    }
    return false;
}

std::string LogRedact::url(const std::string &url)
{
    std::string out = url;
    // user information: scheme://user:password@host
    const size_t scheme = out.find("://");
    if (scheme != std::string::npos) {
        const size_t hostStart = scheme + 3;
        const size_t hostEnd = out.find_first_of("/?#", hostStart);
        const size_t at = out.rfind('@', hostEnd == std::string::npos ? out.size() : hostEnd);
        if (at != std::string::npos && at >= hostStart)
            out.replace(hostStart, at - hostStart, kMask);
    }
    const size_t query = out.find('?');
    const size_t fragment = out.find('#', query == std::string::npos ? 0 : query);
    std::string result = out.substr(0, query == std::string::npos ? fragment : query);
    if (query != std::string::npos) {
        const size_t end = fragment == std::string::npos ? out.size() : fragment;
        result += '?' + maskPairs(out.substr(query + 1, end - query - 1));
    }
    if (fragment != std::string::npos)
        result += '#' + maskPairs(out.substr(fragment + 1));
    return result;
}

std::string LogRedact::body(const std::string &body)
{
    const size_t first = body.find_first_not_of(" \t\r\n");
    if (first != std::string::npos && (body[first] == '{' || body[first] == '[')) {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(body), &error);
        if (error.error == QJsonParseError::NoError) {
            const QJsonValue masked =
                maskJson(doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()));
            const QJsonDocument out = masked.isArray() ? QJsonDocument(masked.toArray())
                                                       : QJsonDocument(masked.toObject());
            return out.toJson(QJsonDocument::Compact).toStdString();
        }
        // A broken JSON text may still hold secrets; its size is enough for the log.
        return "[" + std::to_string(body.size()) + " bytes]";
    }
    return maskPairs(body);
}

std::string LogRedact::headers(const std::string &headerBlock)
{
    static const char *const kMasked[] = {"set-cookie", "cookie", "authorization",
                                          "proxy-authorization"};
    std::string out;
    size_t start = 0;
    while (start < headerBlock.size()) {
        size_t end = headerBlock.find('\n', start);
        end = end == std::string::npos ? headerBlock.size() : end + 1;
        const std::string line = headerBlock.substr(start, end - start);
        const size_t colon = line.find(':');
        bool masked = false;
        if (colon != std::string::npos) {
            const std::string name = lower(line.substr(0, colon));
            for (const char *header : kMasked) {
                if (name == header) {
                    masked = true;
                    break;
                }
            }
        }
        if (masked) {
            // Keep the cookie's name so the log still tells which cookie was set.
            std::string value = line.substr(colon + 1);
            const size_t valueStart = value.find_first_not_of(' ');
            const size_t eq = value.find('=');
            std::string kept;
            if (eq != std::string::npos && valueStart != std::string::npos && eq > valueStart
                && lower(line.substr(0, colon)).find("cookie") != std::string::npos)
                kept = value.substr(valueStart, eq - valueStart + 1);
            std::string ending;
            if (line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0)
                ending = "\r\n";
            else if (!line.empty() && line.back() == '\n')
                ending = "\n";
            out += line.substr(0, colon + 1) + " " + kept + kMask + ending;
        } else {
            out += line;
        }
        start = end;
    }
    return out;
}
