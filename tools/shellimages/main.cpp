// Draws the application's own interface pictures as plain shapes and writes them, PNG or ICO
// by their names, under <source folder>/<folder of the group>/<resource path>. The pictures
// are committed; run this again after a change, from the source folder:
//     shellimages .
#include "tools/shellimages/shellimage.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPair>
#include <QTextStream>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: shellimages <source folder>\n";
        return 2;
    }
    const QDir source(QString::fromLocal8Bit(argv[1]));
    const QVector<QPair<QString, QVector<ShellImage>>> groups = {
        {QStringLiteral("OrvaMain/local"), shellImages()},
        {QStringLiteral("WidgetKit"), widgetKitImages()},
    };
    int failures = 0;
    for (const auto &group : groups) {
        const QDir root(source.filePath(group.first));
        for (const ShellImage &image : group.second) {
            const QString path = root.filePath(image.path);
            if (!QDir().mkpath(QFileInfo(path).path()) || !image.draw().save(path)) {
                err << "shellimages: cannot write " << path << "\n";
                ++failures;
            }
        }
    }
    return failures == 0 ? 0 : 1;
}
