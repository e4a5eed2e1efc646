/*
 * Collects facts about the machine and the installation, and offers helpers for the browser, QR
 * images, the out-of-memory notice and JSON text. State that outlives a call sits in
 * function-local statics or in ComFile's memory store under a fixed key. Trouble comes back as an
 * empty string, false, a null value or a fallback such as "1001", so callers test the result. The
 * JSON readers share parseJson, and getValueFromJson goes through getJsonObject.
 */
#include "Common/toolkit/comtool.h"

#include "Common/base/comfile.h"
#include "Common/base/datanotices.h"
#include "Common/base/swallowed.h"
#include "Common/config/comconfig.h"
#include "Common/config/settingkeys.h"
#include "Common/nettool/logredact.h"
#include "Common/toolkit/osrelease.h"

#include <QApplication>
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QDesktopServices>
#include <QImage>
#include <QJsonDocument>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QSettings>
#include <QThread>
#include <QUrl>
#include <atomic>
#include <memory>
#include <mutex>
#include <qrencode.h>

std::string ComTool::getSystemInfo()
{
    static std::string systemText;
    static std::once_flag once;
    // Threads that arrive together wait here until the first has filled the text. After that
    // nothing writes it, so copying it out needs no lock.
    std::call_once(once, [] { systemText = OsRelease::systemText().toStdString(); });
    return systemText;
}

std::string ComTool::getSystemName()
{
    return "linux";
}

std::string ComTool::getSystemScreenRatio()
{
    // The cast also turns down a missing application object and a console-only QCoreApplication;
    // the null screen then gives an empty rectangle and the text "0x0".
    QScreen *screen = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
        ? QGuiApplication::primaryScreen()
        : nullptr;
    // The virtual geometry spans the whole desktop: two 1920x1080 screens side by side give
    // "3840x1080", not the size of one screen.
    const QRect desktop = screen ? screen->virtualGeometry() : QRect();
    return QString("%1x%2").arg(desktop.width()).arg(desktop.height()).toStdString();
}

std::string ComTool::getOrvaChannel()
{
    static const std::string kKey = "channel/main";
    const std::string stored = ComFile::getMemoryContent(kKey);
    if (!stored.empty())
        return stored;
    // The partner id comes from the installer's record, which only the Windows installer
    // writes; here there is none to read.
    const std::string installed;
    // The store receives the empty text, not the fallback "1001", so a value put under this key
    // later is still picked up by the next call.
    ComFile::writeMemoryContent(kKey, installed);
    return installed.empty() ? "1001" : installed;
}

std::string ComTool::getOrvaVersion()
{
    // Guards both the first creation and the later use of the one QSettings object, which all
    // callers share.
    static std::mutex mutex;
    static std::unique_ptr<QSettings> versionFile;
    std::lock_guard<std::mutex> lock(mutex);
    if (!versionFile) {
        // Built on the first call, not at program start, because the path needs ComConfig. The
        // path is fixed from then on.
        versionFile = std::make_unique<QSettings>(
            ComConfig::instance()->getUserDataDir() + setting::fileName(setting::Version.file), QSettings::IniFormat);
    }
    // Re-reads the file, so a version written by another process since the last call is seen.
    versionFile->sync();
    return setting::read(*versionFile, setting::Version).toStdString();
}

long long ComTool::getOneDayStartTimeSecond(long long timeSeconds)
{
    // The time is kept modulo 2^32, so input has to lie between 0 and 4294967295. In a UTC+8 zone
    // 1700000000 is 06:13:20 local time, 22400 seconds into the day, and the result is 1699977600.
    const quint32 seconds = static_cast<quint32>(timeSeconds);
    const QDate day = QDateTime::fromSecsSinceEpoch(seconds, Qt::LocalTime).date();
    // startOfDay gives the first valid local time of the day, also where midnight is skipped.
    return static_cast<long long>(static_cast<quint32>(day.startOfDay(Qt::LocalTime).toSecsSinceEpoch()));
}

void ComTool::openUrlWithBorwer(const std::string &url)
{
    const QUrl address(QString::fromStdString(url), QUrl::TolerantMode);
    // Addresses come from server data: a file: or custom-scheme address could open or run
    // something local, so only web addresses reach the browser.
    const QString scheme = address.scheme().toLower();
    // An address without a scheme is refused as well, since its scheme is the empty string.
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        qDebug() << "[OrvaCommon]" << "openUrlWithBorwer" << " line: " << __LINE__
                 << "refused address:" << LogRedact::url(url).c_str();
        return;
    }
    // Without a browser the click would do nothing the user could see.
    if (!QDesktopServices::openUrl(address))
        datanotices::post(QStringLiteral("browser:") + address.toString(), QStringLiteral("无法打开网页"),
                          QStringLiteral("没有找到可以打开网页的浏览器。请在浏览器中打开：") + address.toString());
}

std::string ComTool::getQRCodeImg(const std::string &text, const std::string &imagePath)
{
    try {
        // Version 2 is the smallest symbol asked for; libqrencode moves to a larger one when the
        // text needs it, so the width varies. The deleter frees the symbol on each way out.
        std::unique_ptr<QRcode, void (*)(QRcode *)> code(
            QRcode_encodeString(text.c_str(), 2, QR_ECLEVEL_Q, QR_MODE_8, 1), QRcode_free);
        if (!code || code->width <= 0)
            return std::string();

        constexpr int kSide = 232;
        QImage image(kSide, kSide, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(Qt::NoPen);
        const int width = code->width;
        // The modules are scaled to fill the whole image edge to edge. A version 2 symbol is 25
        // modules wide, so one module is 232 / 25 = 9.28 pixels; hence the floating-point
        // rectangles.
        const qreal module = qMax<qreal>(1.0, qreal(kSide) / width);
        for (int row = 0; row < width; ++row) {
            for (int col = 0; col < width; ++col) {
                // The lowest bit alone tells dark from light; libqrencode uses the other bits of
                // the byte for the kind of module.
                if (code->data[row * width + col] & 1)
                    painter.fillRect(QRectF(col * module, row * module, module, module), Qt::black);
            }
        }
        // Painting has to be finished before the image is saved.
        painter.end();
        if (!image.save(QString::fromStdString(imagePath), "BMP"))
            return std::string();
        return imagePath;
    } catch (const std::exception &e) {
        qDebug() << "[OrvaCommon]" << "getQRCodeImg" << " line: " << __LINE__ << e.what();
    } catch (...) {
        logSwallowed("ComTool::getQRCodeImg");
    }
    return std::string();
}

void ComTool::handleOutOfMemory(bool)
{
    QCoreApplication *app = QCoreApplication::instance();
    // A message box needs a QApplication; without one the log is the only outlet.
    if (!qobject_cast<QApplication *>(app)) {
        qWarning() << "[OrvaCommon]" << "handleOutOfMemory" << " line: " << __LINE__ << "Out of memory!";
        return;
    }
    auto show = [] { QMessageBox::critical(nullptr, "Error", "Out of memory!", QMessageBox::Ok); };
    if (QThread::currentThread() == app->thread()) {
        show();
        return;
    }
    // Widgets live on the GUI thread only: hand the box over and return at once. One box at
    // a time, so that failing workers do not stack a pile of modal windows.
    static std::atomic<bool> pending{false};
    // exchange reads and sets the flag in one step, so of several failing threads exactly one
    // queues a box and the others return.
    if (pending.exchange(true))
        return;
    QMetaObject::invokeMethod(
        app,
        [show] {
            show();
            // Cleared after the user has closed the box; requests from workers until then are
            // dropped.
            pending = false;
        },
        Qt::QueuedConnection);
}

namespace {

bool parseJson(const char *function, int line, const QString &json, QJsonDocument &doc)
{
    QJsonParseError error;
    // Empty text counts as a parse error. doc is overwritten in either case, so callers hand in a
    // local one and leave their own output untouched on failure.
    doc = QJsonDocument::fromJson(json.trimmed().toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        qDebug() << function << "line:" << line << "parse json data error:" << json;
        return false;
    }
    return true;
}

} // namespace

bool ComTool::getJsonObject(const QString &json, QJsonObject &object)
{
    QJsonDocument doc;
    if (!parseJson("getJsonObject", __LINE__, json, doc))
        return false;
    // True means that the text parsed. For a top-level array, object() yields an empty object;
    // getJsonArray does check the kind.
    object = doc.object();
    return true;
}

bool ComTool::getJsonArray(const QString &json, QJsonArray &array)
{
    QJsonDocument doc;
    if (!parseJson("getJsonArray", __LINE__, json, doc))
        return false;
    if (!doc.isArray())
        return false;
    array = doc.array();
    return true;
}

QJsonValue ComTool::getValueFromJson(const QString &json, const QString &key)
{
    QJsonObject object;
    // Bad JSON, an empty key and an absent key all give a null value, the same as a JSON null
    // stored under the key.
    if (key.isEmpty() || !getJsonObject(json, object) || !object.contains(key))
        return QJsonValue();
    return object.value(key);
}
