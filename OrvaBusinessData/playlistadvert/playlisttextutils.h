#pragma once

#include "OrvaBusinessData/common/orvabusinessdata_global.h"

#include <QJsonObject>
#include <QString>
#include <string>

// Small conversions of the video records the play-list side handles. UTF-8 throughout.

// Compact JSON text of the object.
ORVABUSINESSDATA_EXPORT QString JsonToString(const QJsonObject &object);
// The object of a JSON text; an empty object for anything else.
ORVABUSINESSDATA_EXPORT QJsonObject StringToJson(const QString &text);
// The record with an empty "title" taken from the source's "title" (removed when the source
// has none); anything else comes back as it was, in compact form.
ORVABUSINESSDATA_EXPORT std::string UpdateVideoTitle(const std::string &record, const std::string &titleSource);
