#pragma once

#include <QJsonObject>
#include <QString>

// The title of one programme of an EPG reply as the viewer reads it. The service sends some
// channels' titles percent-encoded UTF-8; every reader of a guide takes its titles from here, so
// the player's title, the guides, history and bookings all carry the decoded text.
QString epgTitle(const QJsonObject &programme);
