#include "MediaKit/qmlregistration.h"

#include "MediaKit/mediaplayer.h"
#include "MediaKit/videoitem.h"

#include <QtQml>

namespace mediakit {

void registerQmlTypes()
{
    registerMetaTypes();
    qmlRegisterType<VideoItem>("QtAV", 1, 6, "VideoOutput2");
}

} // namespace mediakit
