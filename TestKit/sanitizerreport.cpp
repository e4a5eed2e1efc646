/*
 * Finds the first line that opens a sanitizer report and returns it with the lines after it, 16 at
 * most, plus a closing line when further openings follow.
 */
#include "TestKit/sanitizerreport.h"

#include <QRegularExpression>
#include <algorithm>

namespace testkit {

QStringList sanitizerReport(const QStringList &lines)
{
    static const QRegularExpression start(
        QStringLiteral("ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:|WARNING: ThreadSanitizer"));
    constexpr int kShown = 16;
    // Not QStringList::indexOf, which wants the whole line to match.
    const auto at =
        std::find_if(lines.begin(), lines.end(), [](const QString &line) { return start.match(line).hasMatch(); });
    if (at == lines.end())
        return {};
    const int first = static_cast<int>(at - lines.begin());
    QStringList report = lines.mid(first, kShown);
    // Counts from the line after the first match, so openings among the lines shown count too:
    // matches at 10, 12 and 40 give "... and 2 more report(s)".
    const int more = lines.mid(first + 1).filter(start).size();
    if (more > 0)
        report << QStringLiteral("... and %1 more report(s)").arg(more);
    return report;
}

} // namespace testkit
