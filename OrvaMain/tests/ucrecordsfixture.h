#pragma once

#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/tests/usercenterfixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <string>
#include <vector>

namespace uctest {

// One parameter map as text: key=value pairs in key order, texts quoted so that "0" and 0 differ.
inline std::string paramsText(const Poco::DynamicStruct &params)
{
    std::string out;
    for (const auto &entry : params) {
        if (!out.empty())
            out += ",";
        out += entry.first + "=";
        out += entry.second.isString() ? "\"" + entry.second.toString() + "\"" : entry.second.toString();
    }
    return out;
}

// The user-center model with the media data's player actions recorded too; the records'
// handlers run against the fake hub.
class UcRecordsTest : public UserCenterTest
{
protected:
    void SetUp() override
    {
        UserCenterTest::SetUp();
        QObject::connect(media, &ComMediaData::sigPlayerAction, &m_context, [this](QJsonObject action) {
            playerActions << QString::fromUtf8(QJsonDocument(action).toJson(QJsonDocument::Compact));
        });
    }

    // Every command sent, as "Name{params}" (its number if it has no name), in order.
    QStringList sentText() const
    {
        QStringList out;
        for (const FakeTaskHub::Sent &sent : hub.sent) {
            const cmd::Row *row = cmd::find(sent.cmd);
            out << (row ? QString::fromLatin1(row->name) : QString::number(sent.cmd)) + "{"
                       + QString::fromStdString(paramsText(sent.params)) + "}";
        }
        return out;
    }

    void clearAll()
    {
        recorder.clear();
        hub.sent.clear();
        playerActions.clear();
    }

    QStringList playerActions;

private:
    QObject m_context;
};

} // namespace uctest
