// Draws the application's own interface pictures as plain shapes and writes them as PNG under
// <output folder>/<resource path>. The pictures are committed; run this again after a change:
//     shellimages OrvaMain/local
#include "shellimage.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: shellimages <output folder>\n";
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    int failures = 0;
    for (const ShellImage &image : shellImages()) {
        const QString path = root.filePath(image.path);
        if (!QDir().mkpath(QFileInfo(path).path()) || !image.draw().save(path, "PNG")) {
            err << "shellimages: cannot write " << path << "\n";
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
