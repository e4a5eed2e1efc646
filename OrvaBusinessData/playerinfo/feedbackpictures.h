#pragma once

#include "OrvaBusinessData/common/orvabusinessdata_global.h"

#include <QByteArray>
#include <QString>
#include <string>
#include <vector>

namespace playerinfo {

// One picture of a feedback post, read whole before the post is sent.
struct FeedbackPicture
{
    QByteArray fileName; // the filename parameter, quoted
    QByteArray bytes;
};

constexpr qint64 kMaxFeedbackPictureBytes = 2097152;
constexpr int kMaxFeedbackPictures = 5;

// The pictures of {"picture": [file URLs]} that can be attached, in order: regular files
// (links resolved) of at most kMaxFeedbackPictureBytes, at most kMaxFeedbackPictures of them.
// Anything else is skipped silently.
ORVABUSINESSDATA_EXPORT std::vector<FeedbackPicture> feedbackPictures(const std::string &pictureJson);

// The whole of a regular file holding at most `limit` bytes; false for anything else, without
// ever waiting on a pipe or device.
ORVABUSINESSDATA_EXPORT bool readRegularFile(const QString &path, qint64 limit, QByteArray &out);

// The name quoted for a form part's header; '"', CR and LF written %22, %0D and %0A.
ORVABUSINESSDATA_EXPORT QByteArray quotedFileName(const QString &name);

} // namespace playerinfo
