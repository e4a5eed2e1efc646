// The main-configuration applier on arbitrary text, as the service or its cache may hand it.
#include "Common/config/comserverconfig.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_serverconfig";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    // Settings and caches land in a folder of the run, never the user's.
    static QTemporaryDir home;
    static const bool homeSet = qputenv("XDG_DATA_HOME", home.path().toUtf8());
    (void)homeSet;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    ComServerConfig *config = ComServerConfig::instance();
    config->initServerConfig(text);
    config->getHasAdvert();
    config->get_default_http_protocol();
    return 0;
}
