#include "StreamCore/orvamedia.h"

QString OrvaMedia::typeToStringName() const
{
    switch (type) {
    case Type_Ad: return QStringLiteral("ad");
    case Type_Live: return QStringLiteral("live");
    case Type_TimeShift: return QStringLiteral("timeshift");
    case Type_LookBack: return QStringLiteral("lookback");
    case Type_LookBackSeek: return QStringLiteral("lookbackseek");
    case Type_Vod: return QStringLiteral("vod");
    }
    return QStringLiteral(" ");
}
