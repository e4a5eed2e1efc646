#include "Common/log/comlogredact.h"

#include "Common/nettool/logredact.h"

#include <QRegularExpression>

QString redactLogSecrets(const QString &message)
{
    // A header's value runs to the end of its line and may hold several cookies.
    static const QRegularExpression header(
        QStringLiteral("\\b((?:set-)?cookie|(?:proxy-)?authorization)(\\s*:\\s*)[^\\r\\n]*"),
        QRegularExpression::CaseInsensitiveOption);
    // A name, its separator (JSON quotes included) and its value up to the next delimiter.
    static const QRegularExpression pair(
        QStringLiteral("([\\w\\-]+)(\"?\\s*[=:]\\s*\"?)([^&\\s,;}\\]\"\\r\\n]+)"));

    QString result = message;
    result.replace(header, QStringLiteral("\\1\\2***"));
    QString masked;
    int last = 0;
    int from = 0;
    for (;;) {
        const QRegularExpressionMatch m = pair.match(result, from);
        if (!m.hasMatch())
            break;
        if (!LogRedact::isSensitiveName(m.captured(1).toStdString())) {
            // The value may itself hold pairs ("body: {token:..."): look again after the separator.
            from = m.capturedEnd(2);
            continue;
        }
        masked += result.midRef(last, m.capturedStart(3) - last);
        masked += QLatin1String(LogRedact::kMask);
        last = from = m.capturedEnd(3);
    }
    masked += result.midRef(last);
    return masked;
}
