#pragma once

#include "Common/base/common_global.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWebEngineScript>

class QObject;
class QWebChannel;
class QWebEnginePage;

// Decides which web pages may reach the web-page bridge: only documents whose origin is on
// the allow-list, in the main frame of the view. An entry is an origin,
// "scheme://host[:port]", or "scheme://*.domain[:port]" for every host below the domain;
// only http and https entries count, and a missing port is the scheme's default.
//
// The check runs inside each new document: a script that the view runs before any script
// of the page removes the channel's transport ("qt.webChannelTransport") from documents of
// other origins and from sub-frames, so such a page never gets hold of the bridge, whatever
// the timing of its navigations.
class ORVACOMMON_EXPORT WebBridgeGuard
{
public:
    // The channel id under which pages find the bridge.
    static constexpr const char *kObjectId = "interactObj";

    // The current list: the one set here, else the setting (the service's own web sites by
    // default).
    static QStringList allowedOrigins();
    // Replaces the list for this run; an empty list returns to the setting.
    static void setAllowedOrigins(const QStringList &origins);
    // The built-in value of the setting: http and https on the service's web-site hosts.
    static QStringList defaultOrigins();

    static bool isAllowed(const QUrl &pageUrl);
    static bool isAllowed(const QUrl &pageUrl, const QStringList &origins);

    // The guard script for the current list. Views that are built in QML add the same text
    // to their user scripts (main world, document creation, sub-frames included).
    static QString guardScriptSource();
    static QWebEngineScript guardScript();

    // Publishes `bridge` to `page` under kObjectId behind the guard: adds the guard script
    // and gives the page a channel of its own (a child of the page), which it returns.
    static QWebChannel *publish(QWebEnginePage *page, QObject *bridge);
};
