/*
 * Brings the main configuration text to ComServerConfig, from a cache file in the user data folder
 * or, when that gives nothing usable, from an HTTP GET. ComServerConfig::isConfigDocument guards
 * each way in: the cached text, the downloaded text and a text handed over by a caller. Applying a
 * refreshed text and storing it are separate calls, so a caller can do one without the other.
 */
#include "Common/config/urlmanager.h"

#include "Common/base/comfile.h"
#include "Common/config/comconfig.h"
#include "Common/config/comserverconfig.h"
#include "Common/nettool/comnettool.h"

#include <QDebug>

QString UrlManager::webConfigCachePath()
{
    return ComConfig::instance()->getUserDataDir() + QStringLiteral("mainconfig.json");
}

void UrlManager::getWebConfig()
{
    const QString path = webConfigCachePath();
    QString text = ComFile::getFileContent(path, true);

    // A cache that no longer holds a configuration is treated as absent, so one damaged
    // file cannot keep every start on the built-in defaults.
    if (!text.isEmpty() && !ComServerConfig::isConfigDocument(text)) {
        qDebug() << "[OrvaMain]" << __FUNCTION__ << "line:" << __LINE__
                 << "cached main config is not a configuration document, downloading";
        text.clear();
    }

    // The text is empty here both when the cache gave nothing and when it was just rejected; a
    // good cache means no request at all.
    if (text.isEmpty()) {
        const QString url = ComConfig::instance()->getComServerConfigAdd();
        const QString body = QString::fromStdString(
            ComNetTool::GetHttpInfo(url.toStdString(), "GET", 6, ""));
        // Only a configuration document replaces the cache; an error page served with
        // status 200 is dropped like no reply.
        if (ComServerConfig::isConfigDocument(body)) {
            // The result of the write is not needed: the text comes from the body, so this start
            // has its configuration even when the cache cannot be written.
            ComFile::writeContent(path, body, true);
            text = body;
        } else if (!body.isEmpty()) {
            qDebug() << "[OrvaMain]" << __FUNCTION__ << "line:" << __LINE__
                     << "main config reply is not a configuration document";
        }
    }

    if (text.isEmpty()) {
        qDebug() << "[OrvaMain]" << __FUNCTION__ << "line:" << __LINE__
                 << "[HttpResponse]Get main config failed";
        return;
    }
    qDebug() << "[OrvaMain]" << __FUNCTION__ << "line:" << __LINE__
             << "[HttpResponse]Get main config success";
    ComServerConfig::instance()->initServerConfig(text);
}

bool UrlManager::applyWebConfig(const QString &text)
{
    if (!ComServerConfig::isConfigDocument(text)) {
        qDebug() << "[OrvaMain]" << __FUNCTION__ << "line:" << __LINE__
                 << "refreshed main config is not a configuration document; kept the previous one";
        return false;
    }
    ComServerConfig::instance()->initServerConfig(text);
    return true;
}

bool UrlManager::storeWebConfig(const QString &text)
{
    // The check runs first and short-circuits, so a text that is refused leaves the existing cache
    // file untouched.
    return ComServerConfig::isConfigDocument(text) && ComFile::writeContent(webConfigCachePath(), text, true);
}
