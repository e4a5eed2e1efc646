// The download manager's segment lister on arbitrary text, as an origin may hand it.
#include "Common/nettool/comnettool.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_tsdownlist";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    const std::string body(reinterpret_cast<const char *>(data), size);
    QJsonArray list;
    QString variant;
    ComNetTool::readTsDownList(QStringLiteral("http://127.0.0.1/vod/a/b/index.m3u8"), body, list, variant);
    return 0;
}
