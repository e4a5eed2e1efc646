#pragma once

#include "TestKit/fixturereply.h"
#include "TestKit/recordedrequest.h"

#include <QByteArray>
#include <QString>

namespace testkit {

// Serves the files of one folder under a path prefix: GET and HEAD, a Content-Type from the
// file name (HLS playlists and segments included), and one byte range ("Range: bytes=a-b",
// "a-", "-n") answered with 206. Files are read at each request, so a test may rewrite them.
class FileRoute
{
public:
    FileRoute(const QByteArray &prefix, const QString &folder);

    FixtureReply operator()(const RecordedRequest &request) const;

    static QByteArray contentTypeFor(const QString &fileName);

private:
    enum class Range { None, Satisfiable, Unsatisfiable };
    static Range parseRange(const QByteArray &header, qint64 size, qint64 &first, qint64 &last);
    QString localPath(const QByteArray &path) const;

    QByteArray m_prefix;
    QString m_folder;
};

} // namespace testkit
