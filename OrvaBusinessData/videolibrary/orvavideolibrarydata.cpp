#include "OrvaBusinessData/videolibrary/orvavideolibrarydata.h"

#include "Common/base/comjson.h"
#include "Common/base/swallowed.h"
#include "Common/config/comconfig.h"
#include "OrvaBusinessData/common/commandreply.h"
#include "OrvaBusinessData/common/iorvacommondata.h"
#include "OrvaBusinessData/common/messageparams.h"
#include "OrvaBusinessData/common/orvadispatchtask.h"
#include "OrvaBusinessData/videolibrary/cvideolibrarydata.h"
#include "OrvaBusinessData/videolibrary/videolibrarynodes.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

void succeed(CommandResult &result, const std::string &id, const std::string &data, bool withId)
{
    setSuccess(result, true);
    if (withId)
        result->set("id", id);
    result->set("data", data);
}

} // namespace

OrvaVideolibraryData::OrvaVideolibraryData(IOrvaCommonData *commonData)
    : m_commonData(commonData)
{
}

OrvaVideolibraryData::~OrvaVideolibraryData()
{
    qDebug() << "OrvaBusinessData Destruct" << "[" << "~OrvaVideolibraryData" << "]";
}

bool OrvaVideolibraryData::Init()
{
    return initAt(ComConfig::instance()->getUserDataDir());
}

bool OrvaVideolibraryData::initAt(const QString &userData)
{
    m_store = std::make_unique<CVideoLibraryData>();
    if (userData.isEmpty())
        return false;
    QString dir = userData;
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    m_store->setCacheDir(dir + QStringLiteral("videolibrary"));
    return true;
}

void OrvaVideolibraryData::dispatchTask(InputMessage &message)
{
    CommandResult result = newCommandResult();
    if (!result)
        return;
    const Task_VideoLibrary_info row = OrvaDispatchTask::instance()->getVideolistTask(message.cmd);
    if (row.handler)
        (this->*row.handler)(message, result);
}

int OrvaVideolibraryData::emptyTask(InputMessage &, CommandResult &)
{
    return 1;
}

template <class Fill>
int OrvaVideolibraryData::answer(InputMessage &message, CommandResult &result, Fill fill)
{
    bool ok = false;
    try {
        ok = m_store && fill();
    } catch (const std::exception &error) {
        qWarning() << "OrvaVideolibraryData" << message.cmd << error.what();
    } catch (...) {
        logSwallowed("OrvaVideolibraryData::answer", QStringLiteral("command %1").arg(message.cmd));
    }
    if (!ok) {
        // A half-filled success must not reach the tree.
        result->clear();
        setSuccess(result, false);
    }
    m_commonData->notifyUI(message, result);
    return ok ? 1 : 0;
}

int OrvaVideolibraryData::LoadCatalogList(InputMessage &message, CommandResult &result)
{
    return answer(message, result, [&] {
        std::string data;
        if (!m_store->setRootCatalogList(data))
            return false;
        succeed(result, std::string(), data, false);
        return true;
    });
}

int OrvaVideolibraryData::LoadCatalogSecondList(InputMessage &message, CommandResult &result)
{
    return answer(message, result, [&] {
        std::string request;
        if (!messageparams::text(message, "id", request))
            return false;
        std::string vid;
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(request), &error);
        if (document.isObject())
            vid = comjson::textOf(document.object().value(QLatin1String("vid")), comjson::kLibraryText).toStdString();
        else
            qWarning().noquote() << "OrvaVideolibraryData::LoadCatalogSecondList std::exception error: "
                                 << (error.error != QJsonParseError::NoError ? error.errorString()
                                                                             : QStringLiteral("not an object"));
        if (vid.empty())
            return false;
        std::string data;
        if (!m_store->setSecondCatalogList(request, data))
            return false;
        succeed(result, vid, data, true);
        return true;
    });
}

int OrvaVideolibraryData::LoadCatalogMorePage(InputMessage &message, CommandResult &result)
{
    return answer(message, result, [&] {
        std::string vid;
        std::string page;
        if (!messageparams::text(message, "vid", vid) || !messageparams::text(message, "pageindex", page))
            return false;
        qint64 type = 0;
        if (!videolibrarynodes::parseDecimal(QString::fromStdString(messageparams::textOr(message, "videolibtype")),
                                             type))
            type = 0;
        std::string data;
        if (!m_store->setCatalogMoreList(vid, page, type, data))
            return false;
        succeed(result, vid, data, true);
        return true;
    });
}
