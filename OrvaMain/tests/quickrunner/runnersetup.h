#pragma once

#include <QHash>
#include <QList>
#include <QString>

class QObject;
class QQmlEngine;

// The set-up the Qt Quick Test runners share: the web engine before the application, and the
// recording stand-ins of the context objects.
namespace quickrunner {

struct StandIn
{
    const char *name;
    const char *file;
};

// Call before the application object exists: the web engine wants its settings first.
void prepareWebEngine();

// Publishes "shotFolder": where screenshot tests keep their pictures for people to look at
// (ORVA_SHOT_DIR), or empty when they keep none.
void publishShotFolder(QQmlEngine *engine);

// Builds each stand-in from its file in the folder, owned by the engine, and publishes it under
// its name; a stand-in that does not build stops the run. Returns the objects by name.
QHash<QString, QObject *> publishStandIns(QQmlEngine *engine, const QString &folder, const QList<StandIn> &standIns);

} // namespace quickrunner
