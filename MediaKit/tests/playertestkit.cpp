/*
 * Polls a player's status and builds QML scenes around a video item for the tests.
 */
#include "MediaKit/tests/playertestkit.h"

#include "MediaKit/qmlregistration.h"
#include "MediaKit/videoitem.h"
#include "TestKit/signalwait.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <gtest/gtest.h>

namespace mediakit::test {

bool waitForStatus(MediaPlayer &player, MediaStatus status, int timeoutMs)
{
    // Compares the status at each check, so one the player has already left does not count;
    // StatusLog keeps those.
    return testkit::waitUntil([&] { return player.mediaStatus() == status; }, timeoutMs);
}

VideoItem *loadVideoScene(QQuickView &view, const char *qml)
{
    // Must come before setData, which compiles the scene and resolves its imports.
    registerQmlTypes();
    QQmlComponent component(view.engine());
    component.setData(qml, QUrl());
    if (!component.isReady()) {
        ADD_FAILURE() << component.errorString().toStdString();
        return nullptr;
    }
    view.setContent(QUrl(), &component, component.create());
    auto *item = view.rootObject() ? view.rootObject()->findChild<VideoItem *>(QStringLiteral("video")) : nullptr;
    // Also reached when create() failed and left no root object.
    if (!item)
        ADD_FAILURE() << "the scene has no item named video";
    return item;
}

} // namespace mediakit::test
