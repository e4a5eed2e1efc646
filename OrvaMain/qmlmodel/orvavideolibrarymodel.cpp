#include "OrvaMain/qmlmodel/orvavideolibrarymodel.h"

#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/qmlmodel/modeltext.h"
#include "OrvaMain/qmlmodel/replyrule.h"
#include "OrvaMain/qmlmodel/taskparams.h"
#include "TaskHub/itaskhub.h"

#include <QDebug>

namespace {

const QString kOk = QStringLiteral("1");
const QString kFailed = QStringLiteral("0");
const QString kOkText = QStringLiteral("加载成功！");
const QString kFailedText = QStringLiteral("加载失败！");

QString plainText(const ReplyReader &reader, const char *key)
{
    return ModelText::decodeReferences(reader.utf8(key), false);
}

} // namespace

OrvaVideoLibraryModel::OrvaVideoLibraryModel(ITaskHub *taskHub, QObject *parent) : ComModel(taskHub, parent)
{
    addHandlerFunc(cmd::LoadCatalogList, [this](CommandResult result) { setVideoLibRootData(std::move(result)); });
    addHandlerFunc(cmd::LoadCatalogSecondList,
                   [this](CommandResult result) { setVideoLibNodeData(std::move(result)); });
    addHandlerFunc(cmd::LoadCatalogMorePage, [this](CommandResult result) { setVideoLibPageData(std::move(result)); });
}

OrvaVideoLibraryModel::~OrvaVideoLibraryModel()
{
    qDebug() << "OrvaMain Destruct" << "[" << "~OrvaVideoLibraryModel" << "]";
}

void OrvaVideoLibraryModel::send(unsigned long commandId, const TaskParams &params)
{
    if (m_taskHub)
        m_taskHub->addTask(commandId, &params.map());
}

void OrvaVideoLibraryModel::reqGetMediaLibRootData()
{
    send(cmd::LoadCatalogList, TaskParams());
}

void OrvaVideoLibraryModel::reqGetMediaLibNodeData(const QString &strNodeId)
{
    TaskParams params;
    params.text("id", strNodeId);
    send(cmd::LoadCatalogSecondList, params);
}

void OrvaVideoLibraryModel::reqGetCatalogStr_VMSSet(const QString &strVid, int indexPage, int videolibtype)
{
    TaskParams params;
    params.text("vid", strVid)
        .text("pageindex", QString::number(indexPage))
        .text("videolibtype", QString::number(videolibtype));
    send(cmd::LoadCatalogMorePage, params);
}

void OrvaVideoLibraryModel::setVideoLibRootData(CommandResult result)
{
    const ReplyOutcome outcome = replyOutcome(result);
    if (outcome == ReplyOutcome::NoResult)
        return;
    if (outcome == ReplyOutcome::Failed) {
        emit sigSetMediaLibRootData(kFailed, kFailedText, QString());
        return;
    }
    emit sigSetMediaLibRootData(kOk, kOkText, ReplyReader(result).jsonDecoded("data"));
}

void OrvaVideoLibraryModel::setVideoLibNodeData(CommandResult result)
{
    const ReplyOutcome outcome = replyOutcome(result);
    if (outcome == ReplyOutcome::NoResult)
        return;
    if (outcome == ReplyOutcome::Failed) {
        emit sigSetMediaLibNodeData(kFailed, kFailedText, QString(), QString());
        return;
    }
    const ReplyReader reader(result);
    QString data = reader.jsonDecoded("data");
    // An empty list still answers the folder, which would otherwise spin until another reply.
    if (data.isEmpty())
        data = QStringLiteral("[]");
    emit sigSetMediaLibNodeData(kOk, kOkText, plainText(reader, "id"), data);
}

void OrvaVideoLibraryModel::setVideoLibPageData(CommandResult result)
{
    const ReplyOutcome outcome = replyOutcome(result);
    if (outcome == ReplyOutcome::NoResult)
        return;
    if (outcome == ReplyOutcome::Failed) {
        emit sigSetVideoLibPageData(kFailed, kFailedText, QString(), QString());
        return;
    }
    const ReplyReader reader(result);
    emit sigSetVideoLibPageData(kOk, kOkText, plainText(reader, "id"), reader.jsonDecoded("data"));
}
