// Hot words (LoadHotWord) and search suggestions (LoadAssociationalWord).
#include "OrvaBusinessData/common/commandreply.h"
#include "OrvaBusinessData/playerinfo/orvaindexword.h"
#include "OrvaBusinessData/playerinfo/orvaplayerotherinfodata.h"
#include "OrvaBusinessData/playerinfo/playerinfojson.h"
#include "OrvaBusinessData/playerinfo/playerinfoparams.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The hot-word answer as the list of titles; false when it is not a success answer.
bool hotWordTitles(const std::string &answer, QByteArray &out)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(answer), &error);
    if (error.error != QJsonParseError::NoError)
        return false;
    const QJsonObject reply = document.object();
    const QJsonValue code = reply.value(QLatin1String("code"));
    if (!code.isDouble() || code.toInt() != 200)
        return false;
    QJsonArray titles;
    for (const QJsonValue item : reply.value(QLatin1String("data")).toArray()) {
        QJsonObject title;
        title.insert(QStringLiteral("title"), item.toObject().value(QLatin1String("name")).toString());
        titles.append(title);
    }
    out = QJsonDocument(titles).toJson();
    return true;
}

// The suggestion answer as a compact list of titles; false when it is not an array of objects
// with a written "name".
bool suggestionTitles(const std::string &answer, std::string &out)
{
    const Poco::JSON::Array::Ptr items = playerinfo::arrayOf(playerinfo::parseKeepingOrder(answer));
    if (!items)
        return false;
    Poco::JSON::Array::Ptr titles = new Poco::JSON::Array;
    for (const Poco::Dynamic::Var &item : *items) {
        const Poco::JSON::Object::Ptr object = playerinfo::objectOf(item);
        std::string name;
        if (!object || !playerinfo::scalarText(object->get("name"), name))
            return false;
        Poco::JSON::Object::Ptr title = new Poco::JSON::Object;
        title->set("title", name);
        titles->add(title);
    }
    out = playerinfo::condensed(titles);
    return true;
}

} // namespace

int OrvaPlayerOtherInfoData::LoadHotWord(InputMessage &message, CommandResult &result)
{
    setSuccess(result, false);
    try {
        if (!m_indexWord || !m_indexWord->LoadHotWord()) {
            qDebug() << "LoadHotWord" << "line:" << __LINE__;
        } else {
            QByteArray titles;
            if (hotWordTitles(m_indexWord->hotWordAnswer(), titles)) {
                setSuccess(result, true);
                result->set("hotword", titles.toStdString());
            } else {
                qDebug() << "LoadHotWord" << "line:" << __LINE__ << "data: "
                         << QString::fromStdString(m_indexWord->hotWordAnswer());
            }
        }
    } catch (const std::exception &e) {
        qDebug() << "[OrvaBusinessdata]" << "LoadHotWord" << " line: " << __LINE__
                 << "OrvaPlayerOtherInfoData::LoadHotWord std::exception error: " << e.what();
        setSuccess(result, false);
    }
    answer(message, result);
    return 1;
}

int OrvaPlayerOtherInfoData::LoadAssociationalWord(InputMessage &message, CommandResult &result)
{
    setSuccess(result, false);
    std::string typed;
    std::string answerText;
    // The panel keeps its list on a failure: an answer that is no list of titles is one.
    try {
        if (m_indexWord && playerinfo::paramText(message, "associationalword", typed))
            answerText = m_indexWord->LoadAssociationalWord(typed);
        std::string titles;
        if (!answerText.empty() && suggestionTitles(answerText, titles)) {
            setSuccess(result, true);
            result->set("associationalword", titles);
        }
    } catch (const std::exception &e) {
        qDebug() << "[OrvaBusinessdata]" << "LoadAssociationalWord" << " line: " << __LINE__
                 << "std::exception error: " << e.what();
    }
    if (result->getValue<int>("SUCCESS") == 0)
        result->set("associationalword", std::string());
    answer(message, result);
    return 1;
}
