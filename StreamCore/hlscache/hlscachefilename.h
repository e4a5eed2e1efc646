#pragma once

#include "StreamCore/streamcore_global.h"

#include <QByteArray>
#include <QString>

// The one naming rule for cached segment files. The name is the last segment of the address's
// decoded path, with a short hash of the query added when there is one (so "seg.ts?n=1" and
// "seg.ts?n=2" never share a file), and a byte range's offset and length when the segment is a
// part of its file (so the parts of one file never share one either). Names that could leave
// or miss the folder ("", ".", "..", anything still holding a separator after decoding) are
// refused: empty result, and the segment then plays from its origin address. A segment whose
// address the playlist listed before (`repeat` times) gets its own name as well.
STREAMCORE_EXPORT QString hlsCacheFileName(const QByteArray &remoteUrl, qint64 rangeOffset = 0, qint64 rangeLength = -1,
                                           int repeat = 0);

// `folder` (ending in '/') followed by the name above, or empty when the name is refused.
STREAMCORE_EXPORT QByteArray hlsCacheFilePath(const QByteArray &folder, const QByteArray &remoteUrl,
                                              qint64 rangeOffset = 0, qint64 rangeLength = -1, int repeat = 0);
