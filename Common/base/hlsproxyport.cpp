#include "hlsproxyport.h"

#include <QStandardPaths>

QString hlsProxyPortKey()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/orva_hls_proxy_port1");
}
