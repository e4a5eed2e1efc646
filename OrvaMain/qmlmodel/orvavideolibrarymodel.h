#pragma once

#include "OrvaMain/qmlmodel/commodel.h"

#include <QString>

class TaskParams;

// The catalogue tree's model ("vl_server"): turns the tree's three requests into catalogue
// commands and their results into signals carrying the nodes as JSON text. It keeps no
// catalogue; the business side fetches and caches it.
class OrvaVideoLibraryModel : public ComModel
{
    Q_OBJECT

public:
    OrvaVideoLibraryModel(ITaskHub *taskHub, QObject *parent);
    ~OrvaVideoLibraryModel() override;

    Q_INVOKABLE void reqGetMediaLibRootData();
    Q_INVOKABLE void reqGetMediaLibNodeData(const QString &strNodeId);
    Q_INVOKABLE void reqGetCatalogStr_VMSSet(const QString &strVid, int indexPage, int videolibtype);

signals:
    // errMsgStr carries the status "1" or "0", errTypeStr the message shown for it.
    void sigSetMediaLibRootData(QString errMsgStr, QString errTypeStr, QString jsonMediaLib);
    void sigSetMediaLibNodeData(QString errMsgStr, QString errTypeStr, QString strNodeId, QString jsonMediaLibTree);
    void sigSetVideoLibPageData(QString errMsgStr, QString errTypeStr, QString strNodeId, QString jsonMediaLibTree);

private:
    void setVideoLibRootData(CommandResult result);
    void setVideoLibNodeData(CommandResult result);
    void setVideoLibPageData(CommandResult result);
    void send(unsigned long commandId, const TaskParams &params);
};
