// The Qt Quick Test runner of the application's QML: one process per tst_*.qml file.
#include "fontsubstitutes.h"
#include "gldriverkeeper.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

// The offscreen platform, fontconfig, the QML engine and Qt Quick's picture cache keep what they
// made until the process ends; the sanitizer build's leak check would otherwise fail every run at
// exit. The tests' own code is QML, and the set-up below frees what it makes with the engine.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:QScreen::QScreen\n"
           "leak:QPlatformScreen::QPlatformScreen\n"
           "leak:libqoffscreen.so\n"
           "leak:libfontconfig.so\n"
           "leak:QQmlEnginePrivate\n"
           "leak:QV4::\n"
           "leak:QImageData::create\n"
           "leak:QPlatformIntegration::createPlatformPixmap\n"
           "leak:QtSharedPointer::ExternalRefCountData::getAndRef\n"
           "leak:libQt5Quick.so\n";
}

namespace {

// Context objects the pages call, as recording stand-ins; later pages add theirs here.
const struct
{
    const char *name;
    const char *file;
} kStandIns[] = {
    {"media_server", "MediaServerStandin.qml"},
};

} // namespace

class Setup : public QObject
{
    Q_OBJECT

public:
    // Made before the application object.
    Setup() { testkit::keepGlDriverLoaded(); }

public slots:
    void applicationAvailable() { installFontSubstitutes(); }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        const QDir dir(QStringLiteral(ORVA_QML_STANDINS_DIR));
        for (const auto &standIn : kStandIns) {
            QQmlComponent component(engine, QUrl::fromLocalFile(dir.filePath(QString::fromLatin1(standIn.file))));
            QObject *object = component.create();
            if (!object)
                qFatal("stand-in %s: %s", standIn.file, qPrintable(component.errorString()));
            object->setParent(engine);
            engine->rootContext()->setContextProperty(QString::fromLatin1(standIn.name), object);
        }
    }
};

QUICK_TEST_MAIN_WITH_SETUP(orva_qml, Setup)

#include "main.moc"
