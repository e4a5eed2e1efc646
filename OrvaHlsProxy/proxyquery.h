#pragma once

#include <QMap>
#include <QString>
#include <memory>
#include <string>

class HttpConnection;
class QJsonObject;

// The query of a control or session request: split at '&' before decoding, so an encoded '&'
// stays inside its value; each part percent-decoded ('+' stays '+'), cut at a NUL, split at
// its first '='. Parts without '=' are ignored; a repeated name keeps its last value.
QMap<QString, QString> DecodeQuery(const std::string &query);

// Answers status 200 with the object as compact JSON.
int SendJson(const std::shared_ptr<HttpConnection> &connection, const QJsonObject &object);
