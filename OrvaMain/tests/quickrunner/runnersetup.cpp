#include "OrvaMain/tests/quickrunner/runnersetup.h"

#include "Common/base/gldriverkeeper.h"

#include <QCoreApplication>
#include <QDir>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtWebEngine/qtwebengineglobal.h>

namespace quickrunner {

void prepareWebEngine()
{
    keepGlDriverLoaded();
    // Flags already set in the environment win over these.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QtWebEngine::initialize();
}

void publishShotFolder(QQmlEngine *engine)
{
    engine->rootContext()->setContextProperty(QStringLiteral("shotFolder"), qEnvironmentVariable("ORVA_SHOT_DIR"));
}

QHash<QString, QObject *> publishStandIns(QQmlEngine *engine, const QString &folder, const QList<StandIn> &standIns)
{
    QHash<QString, QObject *> published;
    const QDir dir(folder);
    for (const StandIn &standIn : standIns) {
        QQmlComponent component(engine, QUrl::fromLocalFile(dir.filePath(QString::fromLatin1(standIn.file))));
        QObject *object = component.create();
        if (!object)
            qFatal("stand-in %s: %s", standIn.file, qPrintable(component.errorString()));
        // create() leaves ownership with the caller and a context property does not take it, so
        // the parent is what frees the object.
        object->setParent(engine);
        const QString name = QString::fromLatin1(standIn.name);
        engine->rootContext()->setContextProperty(name, object);
        published.insert(name, object);
    }
    return published;
}

} // namespace quickrunner
