#pragma once

#include <QString>

// The status and message texts of the user-center reply signals; the pages compare them.
namespace ucreply {

inline QString ok()
{
    return QStringLiteral("1");
}
inline QString failed()
{
    return QStringLiteral("0");
}
// The records' list and entry replies.
inline QString loaded()
{
    return QStringLiteral("加载成功！");
}
inline QString notLoaded()
{
    return QStringLiteral("加载失败！");
}
// Favourites and downloads.
inline QString done()
{
    return QStringLiteral("成功");
}
inline QString notDone()
{
    return QStringLiteral("失败");
}

} // namespace ucreply
