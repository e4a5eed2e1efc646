// The reader of the service's answers (comjson) on arbitrary text: the document, then every
// value of it read the ways the program reads them.
#include "Common/base/comjson.h"

#include <QJsonArray>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void readValues(const QJsonObject &object)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QJsonValue value = it.value();
        comjson::text(value);
        comjson::number(value);
        comjson::textOrNumber(value);
        comjson::decimal(value.toString());
        comjson::utf8(value.toString());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string answer(reinterpret_cast<const char *>(data), size);
    QJsonDocument document;
    if (comjson::readDocument(answer, &document)) {
        // JSON at all means an object or an array.
        if (!document.isObject() && !document.isArray())
            __builtin_trap();
        readValues(document.object());
        for (const auto &item : document.array())
            readValues(item.toObject());
    }
    readValues(comjson::objectOrEmpty(QString::fromStdString(answer)));
    comjson::decimal(answer);
    return 0;
}
