#include "Common/loader/loadorder.h"

#include <QFileInfo>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// The program opens these when it first needs them: linked by any of its own libraries, the
// loader would load and set them up before main again, on every start.
TEST(ProgramLinks, NoneOfItsLibrariesLinksOneItOpensAtRunTime)
{
    const QByteArrayList openedAtRunTime{"libcurl.so.4", "libmpv.so.2"};
    QStringList pending{QStringLiteral(ORVA_PROGRAM)};
    QSet<QString> walked;
    while (!pending.isEmpty()) {
        const QString path = pending.takeFirst();
        walked.insert(path);
        const loader::ElfDependencies dependencies = loader::readElfDependencies(path);
        ASSERT_FALSE(dependencies.needed.isEmpty()) << path.toStdString();
        for (const QByteArray &needed : dependencies.needed) {
            EXPECT_FALSE(openedAtRunTime.contains(needed)) << path.toStdString() << " links " << needed.constData();
            // The program's own libraries: the ones in its run path.
            for (const QByteArray &folder : dependencies.runPath) {
                const QString candidate =
                    QString::fromLocal8Bit(folder).replace(QLatin1String("$ORIGIN"), QFileInfo(path).absolutePath())
                    + QLatin1Char('/') + QString::fromLocal8Bit(needed);
                if (QFileInfo::exists(candidate) && !walked.contains(candidate) && !pending.contains(candidate))
                    pending.append(candidate);
            }
        }
    }
    EXPECT_GE(walked.size(), 10) << "the program's own libraries were not found in its run path";
}

} // namespace
