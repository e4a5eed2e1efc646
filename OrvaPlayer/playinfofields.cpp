#include "playinfofields.h"

#include <QJsonValue>

bool PlayInfoFields::hasCopyRight(const QJsonObject &playInfo)
{
    const QJsonValue value = playInfo.value(QStringLiteral("public"));
    return !(value.isString() && value.toString() == QLatin1String("0"));
}

std::string PlayInfoFields::withoutBitrateParameter(const std::string &url)
{
    const std::size_t query = url.find('?');
    if (query == std::string::npos)
        return url;
    const std::size_t fragment = url.find('#', query);
    const std::string tail = fragment == std::string::npos ? std::string() : url.substr(fragment);
    const std::string params = url.substr(query + 1, fragment == std::string::npos ? std::string::npos
                                                                                  : fragment - query - 1);
    std::string kept;
    std::size_t start = 0;
    while (start <= params.size()) {
        std::size_t end = params.find('&', start);
        if (end == std::string::npos)
            end = params.size();
        const std::string item = params.substr(start, end - start);
        if (!item.empty() && item != "b" && item.compare(0, 2, "b=") != 0) {
            if (!kept.empty())
                kept += '&';
            kept += item;
        }
        start = end + 1;
    }
    std::string result = url.substr(0, query);
    if (!kept.empty())
        result += '?' + kept;
    return result + tail;
}
