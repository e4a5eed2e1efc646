/*
 * Decides whether an update should be offered. The update configuration is fetched over HTTP, its
 * JSON entries are matched against the running version, and the result is written to the update
 * fields in one step under m_mutex. Entries naming exactly this version come first; the version
 * ranges are read only when no update has been settled by then. setOrvaFileVersion has to run
 * before a check, because the running version is what the entries are compared with. Postponing
 * works through a day text kept in ComConfig.
 */
#include "Common/net/comversioninfo.h"

#include "Common/config/comconfig.h"
#include "Common/config/comserverconfig.h"
#include "Common/net/comnetserver.h"
#include "Common/nettool/comnettool.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace {

// "type" is a decimal text; a number, a missing member or other text reads as 0.
int entryType(const QJsonObject &entry)
{
    // An unreadable type therefore acts like an explicit 0 in setVersionInfo, where the entry then
    // means "no update".
    bool ok = false;
    const int type = entry.value(QLatin1String("type")).toString().toInt(&ok, 10);
    return ok ? type : 0;
}

// The stored and the current day are compared as text, so both have to be produced here.
QString postponementDay()
{
    return QDateTime::fromMSecsSinceEpoch(ComNetTool::GetServiceMTime(false), Qt::LocalTime)
        .toString(QStringLiteral("yyyy/MM/dd"));
}

} // namespace

// True says only that a request went out, even if it failed or its reply was unreadable; the
// outcome is in lastFetchSucceeded() and updateState().
bool ComVersionInfo::checkIsNeedUpdate()
{
    // Cleared first, so that both early returns leave it false.
    m_lastFetchOk = false;
    if (!isHaveNetWork())
        return false;
    const QString url = ComServerConfig::instance()->get_update_url_fromserver();
    if (url.isEmpty())
        return false;
    // Blocks for up to 10 seconds; a status other than 200 gives an empty body, which
    // setVersionInfo ignores.
    const std::string body = ComNetTool::GetHttpInfo(url.toStdString(), "GET", 10, std::string());
    const QString text = QString::fromUtf8(body.data(), static_cast<int>(body.size()));
    setVersionInfo(text);
    m_lastFetchOk = QJsonDocument::fromJson(text.toUtf8()).isObject();
    return true;
}

// Empty text, broken JSON or a top-level array leaves the fields as they were.
void ComVersionInfo::setVersionInfo(const QString &text)
{
    if (text.isEmpty())
        return;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return;
    const QJsonObject result = doc.object().value(QLatin1String("result")).toObject();
    // getOrvaFileVersion locks m_mutex, which is not recursive, so this call has to stay outside
    // the lock taken at the end.
    const QString running = getOrvaFileVersion();

    // Worked out on a copy and stored under the lock in one step, so a reader never sees
    // the address of one answer with the type of another.
    UpdateState state = updateState();
    state.updateUrl = result.value(QLatin1String("update_url")).toString();

    // Returns true when the entry decides the check (no update or an update offered).
    auto apply = [&state](const QJsonObject &entry) {
        state.updateType = entryType(entry);
        // An unknown type does not decide, so the search goes on with the next entry.
        if (state.updateType != 0 && state.updateType != 1 && state.updateType != 2)
            return false;
        state.updateMsg = entry.value(QLatin1String("features")).toString();
        if (state.updateType != 0)
            state.isUpdate = true;
        return true;
    };

    // A lambda, so that a return out of the nested loops still reaches the store below.
    auto decide = [&]() {
        const QJsonArray versions = result.value(QLatin1String("version")).toArray();
        for (const QJsonValue &value : versions) {
            const QJsonObject entry = value.toObject();
            if (entry.value(QLatin1String("version")).toString() != running)
                continue;
            if (apply(entry)) {
                if (state.updateType == 0)
                    return; // this version is told not to update: the ranges are not read
                break;
            }
        }
        if (state.isUpdate)
            return;

        const QJsonArray ranges = result.value(QLatin1String("version_range")).toArray();
        // The first range that decides wins, so the order of the entries matters.
        for (const QJsonValue &value : ranges) {
            const QJsonObject entry = value.toObject();
            if (!compareBetWeenVersion(entry.value(QLatin1String("min_ver")).toString(), running,
                                       entry.value(QLatin1String("max_ver")).toString()))
                continue;
            if (apply(entry))
                break;
        }
    };
    decide();

    std::lock_guard<std::mutex> lock(m_mutex);
    isUpdate = state.isUpdate;
    updateUrl = state.updateUrl;
    updateMsg = state.updateMsg;
    updateType = state.updateType;
}

ComVersionInfo::UpdateState ComVersionInfo::updateState() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    UpdateState state;
    state.isUpdate = isUpdate;
    state.updateUrl = updateUrl;
    state.updateMsg = updateMsg;
    state.updateType = updateType;
    return state;
}

bool ComVersionInfo::compareVersion(const QString &a, const QString &b)
{
    const QStringList left = a.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    const QStringList right = b.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    auto part = [](const QStringList &parts, int index) {
        bool ok = false;
        const int number = index < parts.size() ? parts.at(index).toInt(&ok, 10) : 0;
        return ok ? number : 0;
    };
    for (int i = 0; i < 4; ++i) {
        const int x = part(left, i);
        const int y = part(right, i);
        if (x != y)
            return x < y;
    }
    return false;
}

bool ComVersionInfo::compareBetWeenVersion(const QString &low, const QString &version,
                                           const QString &high)
{
    // The numeric test below excludes the upper bound, so for the range 1.0 to 2.0 the version 2.0
    // is accepted by this text comparison.
    if (version == low || version == high)
        return true;
    return compareVersion(version, high) && !compareVersion(version, low);
}

bool ComVersionInfo::compareVersionUpdateDate()
{
    // Type 2 is the forced update: a postponement does not hold it back.
    if (updateState().updateType == 2)
        return true;
    return postponementDay() != ComConfig::instance()->m_lastRun;
}

void ComVersionInfo::setWaitUpdateDate()
{
    ComConfig::instance()->setUpdate_lastRun(postponementDay());
}
