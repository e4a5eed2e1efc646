#include "OrvaMain/platform/fontsubstitutes.h"

#include <QFont>
#include <QStringList>

namespace {
const char *const kStandIn = "Noto Sans CJK SC";
}

void installFontSubstitutes()
{
    static const char *const families[] = {
        "PingFangSC-Regular", "PingFangSC-Medium", "pingfang SC",
        "苹方-简 常规体", "苹方-简 中粗体", "苹方-简 中黑体",
        "宋体", "Microsoft Yahei", "Microsoft YaHei", "微软雅黑",
    };
    for (const char *family : families)
        QFont::insertSubstitutions(QString::fromUtf8(family), {QString::fromLatin1(kStandIn)});
}
