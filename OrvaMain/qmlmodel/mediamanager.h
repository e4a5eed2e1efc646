#pragma once

#include "OrvaMain/qmlmodel/controltool.h"
#include "StreamCore/orvamedia.h"

#include <memory>

// The player control model's one tool: keeps the media data's advert state in step with
// the player (the advert flag when an advert opens, the countdown while it plays).
class MediaManager : public ControlTool
{
    Q_OBJECT

public:
    MediaManager(OrvaPlayerControlModel *model, QObject *parent);
    ~MediaManager() override;

public slots:
    void openAdvert() override;
    void loadingStatus() override {}
    void playEnd() override {}
    void slotPositionChanged(qint64 pos);
    void slotMediaChanged(std::shared_ptr<OrvaMedia> media) { Q_UNUSED(media) }
};
