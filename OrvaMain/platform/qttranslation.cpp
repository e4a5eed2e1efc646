#include "OrvaMain/platform/qttranslation.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLibraryInfo>
#include <QTranslator>

bool installQtTranslation(QTranslator &translator)
{
    const QString folder = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
    if (!translator.load(QStringLiteral("qt_zh_CN"), folder)) {
        qWarning() << "Qt's own dialogs stay in English: no qt_zh_CN in" << folder;
        return false;
    }
    return QCoreApplication::installTranslator(&translator);
}
