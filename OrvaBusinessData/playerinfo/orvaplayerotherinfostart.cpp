// The start-page experience page and its picture.
#include "OrvaBusinessData/playerinfo/orvaplayerotherinfodata.h"

#include "Common/base/swallowed.h"
#include "Common/config/comconfig.h"
#include "Common/nettool/comnettool.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QTextStream>

namespace {

// The picture of an "<img src=" line: from the first "http:" to the end of the first ".jpg"
// after it, else to the end of the line; empty without "http:".
QString pictureAddress(const QString &line)
{
    const int http = line.indexOf(QLatin1String("http:"));
    if (http < 0)
        return QString();
    const int jpg = line.indexOf(QLatin1String(".jpg"));
    if (jpg < 0 || jpg < http)
        return line.mid(http);
    return line.mid(http, jpg + 4 - http);
}

} // namespace

int OrvaPlayerOtherInfoData::OnStartReqAdMsg(InputMessage &, CommandResult &)
{
    try {
        const QString folder = ComConfig::instance()->getUserDataDir() + QStringLiteral("qidongtu");
        QDir().mkpath(folder);
        const QString page = folder + QStringLiteral("/html.html");
        const QString address = ComConfig::instance()->getExperiencePage();
        if (!address.isEmpty())
            ComNetTool::SaveNetImage(address.toStdString(), page.toStdString());
        QFile file(page);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return 1;
        QTextStream lines(&file);
        while (!lines.atEnd()) {
            const QString line = lines.readLine();
            if (!line.contains(QLatin1String("<img src=")))
                continue;
            const QString picture = pictureAddress(line);
            if (!picture.isEmpty())
                ComNetTool::SaveNetImage(picture.toStdString(), (folder + QStringLiteral("/pic2.jpg")).toStdString());
            break;
        }
    } catch (...) {
        logSwallowed("OrvaPlayerOtherInfoData::OnStartReqAdMsg");
    }
    return 1;
}
