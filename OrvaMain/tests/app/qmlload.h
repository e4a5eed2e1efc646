#pragma once

#include "TestKit/logcapture.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace apptest {

// One QML file and the first call it is put through; no call when `call` is null, no argument
// when `argument` is invalid.
struct QmlLoadCase
{
    const char *file;
    const char *call;
    QVariant argument;
};

// Makes each file of `folder` under `root` in the program's own engine, makes its first call,
// and expects no QML warning on the way.
inline void expectLoadsWithoutQmlWarnings(QQmlEngine *engine, QQuickItem *root, const QString &folder,
                                          const std::vector<QmlLoadCase> &cases)
{
    for (const auto &c : cases) {
        LogCapture log;
        QQmlComponent component(engine, QUrl(folder + QString::fromUtf8(c.file)));
        ASSERT_TRUE(component.isReady()) << c.file << component.errorString().toStdString();
        QObject *object = component.beginCreate(engine->rootContext());
        ASSERT_NE(object, nullptr) << c.file;
        std::unique_ptr<QObject> owner(object);
        if (auto *item = qobject_cast<QQuickItem *>(object))
            item->setParentItem(root);
        component.completeCreate();
        if (c.call) {
            const bool called = c.argument.isValid()
                                    ? QMetaObject::invokeMethod(object, c.call, Q_ARG(QVariant, c.argument))
                                    : QMetaObject::invokeMethod(object, c.call);
            EXPECT_TRUE(called) << c.file << " " << c.call;
        }
        QCoreApplication::processEvents();
        const QStringList qmlLines = log.lines().filter(QStringLiteral("qrc:/qml/"));
        EXPECT_TRUE(qmlLines.isEmpty()) << c.file << ": " << qmlLines.join('\n').toStdString();
    }
}

} // namespace apptest
