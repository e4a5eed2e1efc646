/*
 * Turns the loosely typed values of a command result into the plain types its callers want. Values
 * are fetched through valueOf, which folds a null result, a missing key and a throwing access into
 * an empty Var, so the readers have one absent case to handle. Conversions run inside try blocks,
 * because Poco throws on a value that does not fit; what is caught is logged and the neutral value
 * is returned.
 */
#include "OrvaMain/qmlmodel/ucresultreader.h"

#include "Common/base/comcode.h"
#include "Common/base/swallowed.h"

#include <Poco/Dynamic/Var.h>
#include <Poco/Exception.h>
#include <limits>

namespace {

// The value of the key, or an empty Var for a missing key or a null result.
Poco::Dynamic::Var valueOf(const CommandResult &result, const char *key)
{
    if (result.isNull())
        return {};
    try {
        return result->has(key) ? result->get(key) : Poco::Dynamic::Var();
    } catch (...) {
        logSwallowed("valueOf");
        return {};
    }
}

bool toInt64(const Poco::Dynamic::Var &value, qint64 &out)
{
    try {
        // Booleans are turned away first: Poco counts bool as an integer type, so true would
        // otherwise read as 1.
        if (value.isEmpty() || value.isBoolean())
            return false;
        if (value.isInteger()) {
            if (value.isSigned()) {
                out = value.convert<Poco::Int64>();
                return true;
            }
            // From 2^63 up the cast would turn negative: 9223372036854775807 passes,
            // 9223372036854775808 is refused.
            const Poco::UInt64 unsignedValue = value.convert<Poco::UInt64>();
            if (unsignedValue > static_cast<Poco::UInt64>(std::numeric_limits<qint64>::max()))
                return false;
            out = static_cast<qint64>(unsignedValue);
            return true;
        }
        if (value.isNumeric()) {
            const double number = value.convert<double>();
            // Written as a negated range so that NaN, which fails both comparisons, is refused
            // too. The cast then drops the fraction: 7.9 gives 7 and -7.9 gives -7.
            if (!(number > -9.2e18 && number < 9.2e18))
                return false;
            out = static_cast<qint64>(number);
            return true;
        }
        if (value.isString()) {
            bool ok = false;
            out = QString::fromStdString(value.extract<std::string>()).trimmed().toLongLong(&ok);
            return ok;
        }
    } catch (...) {
        logSwallowed("toInt64");
    }
    return false;
}

} // namespace

// A key whose value is JSON null counts as missing, since Poco holds null as an empty Var.
bool UcResultReader::has(const char *key) const
{
    return !valueOf(m_result, key).isEmpty();
}

bool UcResultReader::success(bool whenAbsent) const
{
    // A key present with a null value is not absent here: it passes this check and ends at the
    // final false, whatever whenAbsent says.
    if (m_result.isNull() || !m_result->has("SUCCESS"))
        return whenAbsent;
    const Poco::Dynamic::Var value = valueOf(m_result, "SUCCESS");
    try {
        if (value.isBoolean())
            return value.extract<bool>();
        // Compared as a double: 0.5 is not zero, and no integer overflows there.
        if (value.isNumeric())
            return value.convert<double>() != 0.0;
    } catch (...) {
        logSwallowed("UcResultReader::success");
    }
    return false;
}

bool UcResultReader::hasFlag(const char *key) const
{
    const Poco::Dynamic::Var value = valueOf(m_result, key);
    try {
        return value.isBoolean() || value.isNumeric();
    } catch (...) {
        logSwallowed("UcResultReader::hasFlag");
        return false;
    }
}

std::string UcResultReader::utf8(const char *key) const
{
    const Poco::Dynamic::Var value = valueOf(m_result, key);
    try {
        if (value.isString())
            return value.extract<std::string>();
    } catch (...) {
        logSwallowed("UcResultReader::utf8");
    }
    return std::string();
}

QString UcResultReader::decoded(const char *key) const
{
    try {
        return ComCode::changeCode(utf8(key));
    } catch (...) {
        logSwallowed("UcResultReader::decoded");
        return QString();
    }
}

bool UcResultReader::boolean(const char *key) const
{
    const Poco::Dynamic::Var value = valueOf(m_result, key);
    try {
        if (value.isBoolean())
            return value.extract<bool>();
    } catch (...) {
        logSwallowed("UcResultReader::boolean");
    }
    return false;
}

qint64 UcResultReader::integer64(const char *key) const
{
    qint64 number = 0;
    return toInt64(valueOf(m_result, key), number) ? number : 0;
}

int UcResultReader::integer(const char *key) const
{
    // The range is tested before narrowing, so 4294967297 gives 0 instead of wrapping to 1.
    const qint64 number = integer64(key);
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(number);
}
