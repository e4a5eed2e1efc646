#include "OrvaMain/platform/iconfonts.h"

#include <QDebug>
#include <QFontDatabase>

QStringList registerIconFonts()
{
    static const char *const files[] = {":/qml/font/tgnicofont.ttf", ":/qml/font/fontawesome-webfont.ttf"};
    QStringList families;
    for (const char *file : files) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        if (id == -1)
            qWarning() << "[OrvaMain] the icon font" << file << "did not load; its icons show as plain text";
        else
            families += QFontDatabase::applicationFontFamilies(id);
    }
    return families;
}
