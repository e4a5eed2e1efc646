/*
 * Downloads the start-page picture into an emptied cache folder and gives the media data model a
 * display text that points to the local copy, or to the remote address when no copy was saved. The
 * reports take a shorter path: they go to the model before the picture is checked, so an advert
 * without a picture still delivers them.
 */
#include "OrvaMain/qmlmodel/ad/adstartpage.h"

#include "Common/config/comconfig.h"
#include "Common/nettool/comnettool.h"
#include "OrvaMain/qmlmodel/commediadata.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QUrl>

namespace {

const char kFallbackName[] = "startpage";
constexpr int kMaxNameBytes = 255;

bool hasControlCharacter(const QString &name)
{
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    return false;
}

} // namespace

AdStartPage::AdStartPage(OrvaPlayListAdvertModel *model, QObject *parent) : AdBase(model, parent)
{
    m_adType = AD_STARTPAGE;
}

// Decoding comes before the cut, so an encoded slash also separates: "/a%2Fb.png?x=1" gives
// "b.png". With no separator the cut is -1 and the whole path is the name. An empty name, a dot
// name, a control character or too many UTF-8 bytes gives the fallback name, so the result always
// names a file inside the folder.
QString AdStartPage::cacheFileName(const QString &pictureUrl)
{
    // The path alone: a query or fragment is no part of a file name.
    const QString path = QUrl(pictureUrl).path(QUrl::FullyDecoded);
    const int cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const QString name = path.mid(cut + 1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || hasControlCharacter(name)
        || name.toUtf8().size() > kMaxNameBytes)
        return QLatin1String(kFallbackName);
    return name;
}

void AdStartPage::delFiles(const QString &folder)
{
    const QFileInfo info(folder);
    // isDir follows links, so the link test has to come first here and in the loop. A linked
    // folder is removed as a link and then made anew as a real one by mkpath.
    if (info.isSymLink())
        QFile::remove(info.absoluteFilePath());
    if (!info.isSymLink() && info.isDir()) {
        const QFileInfoList entries =
            QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
        for (const QFileInfo &entry : entries) {
            if (entry.isSymLink())
                QFile::remove(entry.absoluteFilePath());
            else if (entry.isDir())
                delFiles(entry.absoluteFilePath());
            else
                QFile::remove(entry.absoluteFilePath());
        }
        return;
    }
    QDir().mkpath(folder);
}

void AdStartPage::slotSetAdvertData(const std::string &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    if (error.error != QJsonParseError::NoError)
        return;
    const QJsonObject advert = document.object();
    m_vendor = advert.value(QLatin1String("eventype")).toString();
    if (advert.contains(QLatin1String("events")) && m_mediaData)
        m_mediaData->SetMonitorData(advert.value(QLatin1String("events")).toArray(), m_vendor);
    if (!advert.contains(QLatin1String("url")) || !advert.contains(QLatin1String("click")))
        return;
    const QString picture = advert.value(QLatin1String("url")).toString();
    const QString click = advert.value(QLatin1String("click")).toString();
    // Checked before the cache is touched: an address of another scheme leaves the old files in
    // place.
    const QString scheme = QUrl(picture).scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return;

    // The folder name is appended without a separator, so the directory has to end with one.
    const QString userData = ComConfig::instance()->getUserDataDir();
    // Emptied before the download, so that a file found afterwards is not an older picture with
    // the same name.
    delFiles(userData + QStringLiteral("tmpImages"));
    const QString path = userData + QStringLiteral("tmpImages/") + cacheFileName(picture);
    ComNetTool::SaveNetImage(picture.toStdString(), path.toStdString());
    const QFileInfo saved(path);
    // Full encoding also escapes a grave accent in the path, which would otherwise read as the
    // separator before the click address.
    const QString display = saved.exists() && !saved.isSymLink()
                                ? getImgHtmlAd(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded), click)
                                : getImgHtmlAd(picture, click);
    if (m_mediaData)
        m_mediaData->setStartPageData(display, click);
}
