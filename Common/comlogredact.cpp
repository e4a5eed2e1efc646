#include "comlogredact.h"

#include <QRegularExpression>

namespace {

bool mayHoldSecret(const QString &message)
{
    static const char *const hints[] = {"cookie", "pass", "pwd", "token", "code", "captcha",
                                        "secret", "authorization", "seqid"};
    for (const char *hint : hints) {
        if (message.contains(QLatin1String(hint), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

QString redactLogSecrets(const QString &message)
{
    if (!mayHoldSecret(message))
        return message;

    // A header's value runs to the end of its line and may hold several cookies.
    static const QRegularExpression header(
        QStringLiteral("\\b((?:set-)?cookie|authorization)(\\s*:\\s*)[^\\r\\n]*"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression pair(
        QStringLiteral("([\\w\\-]*(?:cookie|password|passwd|pwd|token|verify[_\\-]?code|"
                       "sms[_\\-]?code|captcha|secret|userseqid)[\\w\\-]*)"
                       "(\"?\\s*[=:]\\s*\"?)([^&\\s,;}\\]\"\\r\\n]+)"),
        QRegularExpression::CaseInsensitiveOption);

    QString result = message;
    result.replace(header, QStringLiteral("\\1\\2***"));
    result.replace(pair, QStringLiteral("\\1\\2***"));
    return result;
}
