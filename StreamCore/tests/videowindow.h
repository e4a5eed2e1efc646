#pragma once

#include "MediaKit/videoitem.h"

#include <QQuickView>
#include <QTest>

namespace sessiontest {

// Shows `view` with one 320x180 video item for the cores to draw into; null when the window
// is not exposed in time.
inline mediakit::VideoItem *showVideoItem(QQuickView &view)
{
    view.resize(320, 180);
    auto *item = new mediakit::VideoItem(view.contentItem());
    item->setSize(QSizeF(320, 180));
    view.show();
    return QTest::qWaitForWindowExposed(&view, 5000) ? item : nullptr;
}

} // namespace sessiontest
