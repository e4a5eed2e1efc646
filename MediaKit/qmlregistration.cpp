#include "qmlregistration.h"

#include "mediaplayer.h"
#include "videoitem.h"

#include <QtQml>

namespace mediakit {

void registerQmlTypes()
{
    registerMetaTypes();
    qmlRegisterType<VideoItem>("QtAV", 1, 6, "VideoOutput2");
}

} // namespace mediakit
