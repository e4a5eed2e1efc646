#pragma once

#include "OrvaBusinessData/common/orvabusinessdata_global.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// The catalogue documents of the service and the node records the library tree reads.
namespace videolibrarynodes {

// The node records of a served document ({"list": [...]}), each reduced to the members the
// tree reads with their defaults; false when the text is not such a document.
ORVABUSINESSDATA_EXPORT bool parseDocument(const QByteArray &document, QJsonArray &nodes);

// One served object as a node record; false when it is no object or has no "vid".
ORVABUSINESSDATA_EXPORT bool normaliseNode(const QJsonValue &served, QJsonObject &node);

// An integer member: a number (truncated) or a text that is wholly base-10.
ORVABUSINESSDATA_EXPORT bool integerOf(const QJsonValue &value, qint64 &number);
// Whole base-10 text with an optional leading minus; false on overflow.
ORVABUSINESSDATA_EXPORT bool parseDecimal(const QString &text, qint64 &number);

// "&#NNN;" references replaced by their characters; anything else left as it is.
ORVABUSINESSDATA_EXPORT QString decodeReferences(const QString &text);

// The compact text the tree receives. Every "&" before "#" is escaped so the text passes
// through the model's reference decoding untouched.
ORVABUSINESSDATA_EXPORT QByteArray dataText(const QJsonArray &nodes);

// Lists 1 and 5 are live lists, shown whole and never paged.
inline bool isWholeList(qint64 videolibtype) { return videolibtype == 1 || videolibtype == 5; }

} // namespace videolibrarynodes
