#include "OrvaBusinessData/download/downloadfailure.h"

#include "ComDownloader/downloader/downloader.h"

#include <cerrno>

namespace downloadfailure {

namespace {

QString systemText(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("磁盘空间已满");
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("无法写入下载文件夹");
    case ELOOP:
        return QStringLiteral("下载文件夹中有指向别处的链接，已拒绝写入");
    case ETIMEDOUT:
        return QStringLiteral("网络连接超时");
    case ECONNREFUSED:
    case EHOSTUNREACH:
    case ENETUNREACH:
    case EHOSTDOWN:
        return QStringLiteral("无法连接服务器");
    case ECONNRESET:
    case ECONNABORTED:
    case EPIPE:
        return QStringLiteral("网络连接中断");
    default:
        return QStringLiteral("网络错误");
    }
}

} // namespace

QString text(int code)
{
    if (code > DL_SYSTEM_ERROR)
        return systemText(code - DL_SYSTEM_ERROR);
    switch (code) {
    case DL_FILE_ERROR:
        return QStringLiteral("磁盘空间已满或无法写入");
    case DL_NO_ROOT:
        return QStringLiteral("下载文件夹不存在");
    case DL_NO_ADDRESS:
        return QStringLiteral("找不到视频文件");
    case DL_BAD_CONTENT:
        return QStringLiteral("服务器传回的文件有误");
    case DL_SERVER_ERROR:
        return QStringLiteral("服务器出错");
    case DL_RECORD_DAMAGED:
        return QStringLiteral("下载记录已损坏");
    case DL_LARGER_THAN_FREE:
        return QStringLiteral("视频文件比磁盘剩余空间还大");
    default:
        return QStringLiteral("错误码 %1").arg(code);
    }
}

} // namespace downloadfailure
