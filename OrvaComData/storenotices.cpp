/*
 * Words the notices about the store file and hands them to datanotices::post, each under its own
 * key and a common title. Nothing here touches the file: openDB and the code that uses the store
 * decide what happened, and these functions only tell of it.
 */
#include "OrvaComData/storenotices.h"

#include "Common/base/datanotices.h"

namespace storenotices {

namespace {

const QString kTitle = QStringLiteral("本机记录");

// Reads the bytes as UTF-8, the encoding in which openDB made the path.
QString path(const std::string &text)
{
    return QString::fromStdString(text);
}

// Says that records kept on the server come back after login. It ends the two notices in which the
// old file is out of use.
QString refetched()
{
    return QStringLiteral("登录后，保存在服务器上的观看记录、收藏和预约会重新取回。");
}

} // namespace

void setAside(const std::string &aside, bool foreign, int carried)
{
    const QString what = foreign ? QStringLiteral("不是本程序的记录文件") : QStringLiteral("已损坏");
    // With 12 rows carried the text gives the number; with none it says that no record could be
    // read.
    const QString kept = carried > 0 ? QStringLiteral("其中能读出的 %1 条记录已转入新文件。").arg(carried)
                                     : QStringLiteral("其中没有能读出的记录。");
    // One arg call fills all four places in a single pass, so a percent sign in the path is not
    // taken for a place.
    datanotices::post(QStringLiteral("userdata.setAside"), kTitle,
                      QStringLiteral("本机的观看记录、收藏和预约文件%1，已另存为 %2，并新建了记录文件。%3%4")
                          .arg(what, path(aside), kept, refetched()));
}

void noSpace(const std::string &file, int readable)
{
    datanotices::post(
        QStringLiteral("userdata.noSpace"), kTitle,
        QStringLiteral(
            "本机的观看记录、收藏和预约文件 %1 已损坏，因磁盘空间不足未能修复，文件原样保留（其中能读出的记录有 %2 "
            "条）。请腾出磁盘空间，下次启动时会再修复。新的记录只在本次运行中保留。")
            .arg(path(file))
            .arg(readable));
}

void notMoved(const std::string &file)
{
    datanotices::post(QStringLiteral("userdata.notMoved"), kTitle,
                      QStringLiteral("本机的观看记录、收藏和预约文件 %1 已损坏，且无法另存。新的记录只在本次运行中保留。请检查该文件所在文件夹的权限。")
                          .arg(path(file)));
}

void unwritable(const std::string &file)
{
    datanotices::post(QStringLiteral("userdata.unwritable"), kTitle,
                      QStringLiteral("无法写入本机的观看记录、收藏和预约文件 %1，新的记录只在本次运行中保留（登录时仍会保存到服务器）。请检查该文件和所在文件夹的权限以及磁盘空间。")
                          .arg(path(file)));
}

void unreadable(const std::string &file)
{
    datanotices::post(QStringLiteral("userdata.unreadable"), kTitle,
                      QStringLiteral("无法打开本机的观看记录、收藏和预约文件 %1，新的记录只在本次运行中保留。请检查该文件的权限。%2")
                          .arg(path(file), refetched()));
}

void damagedInUse(const std::string &file)
{
    datanotices::post(QStringLiteral("userdata.damagedInUse"), kTitle,
                      QStringLiteral("本机的观看记录、收藏和预约文件 %1 在使用中出现损坏，下次启动时会检查并修复。")
                          .arg(path(file)));
}

} // namespace storenotices
