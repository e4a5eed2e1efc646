/*
 * Builds the compact JSON text a live channel is played from, with the id and title as given, even
 * when empty, and a fixed videoType of 0.
 */
#include "OrvaBusinessData/playlistadvert/cvideoonplaylistlive.h"

#include <Poco/JSON/Object.h>
#include <QDebug>
#include <sstream>

CVideoOnPlayListLive::~CVideoOnPlayListLive()
{
    qDebug() << "OrvaBusinessData Destruct" << "[" << "~CVideoOnPlayListLive" << "]";
}

std::string CVideoOnPlayListLive::GetPlayerVideoData(const std::string &videoId, const std::string &title)
{
    Poco::JSON::Object record;
    record.set("videoId", videoId);
    record.set("title", title);
    record.set("videoType", 0);
    std::ostringstream out;
    record.stringify(out, 0);
    return out.str();
}
