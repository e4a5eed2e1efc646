#pragma once

#include "tools/devservice/datanode.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace devservice {

struct Channel
{
    std::string id, title, lb, bitrate, priority, loginBitrate, interactType, liveType, status;
    int audio = 0;
    int vipFlag = 0;
    std::vector<std::pair<int, int>> rightsGaps; // local minutes of the day, [from, to)
    std::vector<std::string> albums;             // column sets of the channel
};

struct Video
{
    std::string id, title, brief, fc, sc, vipFlag, ad, set, part, album, status;
    int seconds = 0;
    JArray segments;
    std::vector<std::string> highlights;
};

struct VideoSet
{
    std::string id, title, brief, cs, channel, year, area, playTime, director, editor, actors, lang;
    std::vector<std::string> videos;
};

// Set documents that the favourites read (CMS, QVR, types 23 and 24) and the user-built set.
struct SetDocument
{
    std::string id, title, brief, date;
    std::vector<std::vector<std::string>> groups; // one group except for type 24
};

struct MediaAccount
{
    std::string id, name, brief;
    int subscribers = 0;
    std::vector<std::string> videos;
};

struct AdvertClip
{
    std::string id, measure;
    int seconds = 0;
    std::vector<std::string> events; // report times, "-1" at the end
};

struct EpgSlot
{
    int minute = 0; // local start, minutes after midnight
    std::string title, bindVideoid, bindVsetid, bindMid;
};

struct UserRecords
{
    struct History { std::string video; int position = 0; };
    struct Favourite { int sourceType = 1; std::string sourceId; };
    struct Subscription { std::string channel; int dayOffset = 1; int minute = 0; };
    std::vector<History> history;
    std::vector<Favourite> favourites;
    std::vector<Subscription> subscriptions;
};

// A membership of the data files; days counted from the start of the run.
struct Membership
{
    int type = 2, orderStatus = 2, days = 0, payCardRuleId = 3;
    bool isAutoPay = false;
};

struct User
{
    std::string name, password, id, nickname, mobile, email;
    std::optional<Membership> membership;
    UserRecords records;
    JObject raw; // the whole entry, for the account areas
};

// The demo data, loaded and checked at start. A bad value stops start-up with its file and
// JSON pointer; after loading the store is read-only.
class DataStore
{
public:
    void load(const std::string &dir); // throws DataError

    const std::string &dir() const { return m_dir; }
    std::vector<std::pair<std::string, std::string>> deployment; // setting name -> value
    std::vector<Channel> channels;
    JObject liveExtras; // live-configuration members beside "channel_info"
    JObject vodBitrates;
    std::vector<Video> videos;
    std::vector<VideoSet> sets;
    std::map<std::string, SetDocument> cms, qvr, set23, set24, custom;
    std::vector<MediaAccount> mediaAccounts;
    std::vector<JObject> microEvents;
    std::vector<JObject> matches;
    JObject adverts;
    std::vector<AdvertClip> clips;
    std::vector<User> users;
    struct Card { std::string no, password; int days = 0; };
    std::vector<Card> cards;
    std::string smsCode; // of the mobiles in the users file
    int planDays = 30;    // what a paid order adds
    JObject side;
    JObject libraryIndex;
    std::map<std::string, JObject> libraryNodes;
    JObject mainTemplate;
    std::map<std::string, std::vector<EpgSlot>> epg;
    std::set<std::string> percentEncodedEpg;

    const Channel *channel(const std::string &id) const;
    const Video *video(const std::string &id) const;
    const VideoSet *set(const std::string &id) const;
    const MediaAccount *mediaAccount(const std::string &id) const;
    const AdvertClip *advertClip(const std::string &id) const;
    const User *user(const std::string &name) const;
    const User *userById(const std::string &id) const;
    JObject microEvent(const std::string &id) const;
    JObject match(const std::string &id) const;
    std::string deploymentValue(const std::string &name) const;

private:
    DataNode read(const std::string &file) const;
    void loadDeployment();
    void loadChannels();
    void loadVideos();
    void loadSets();
    void loadMediaAccounts();
    void loadEvents();
    void loadAdverts();
    void loadUsers();
    void loadSide();
    void loadLibrary();
    void loadMainConfig();
    void loadEpg();

    std::string m_dir;
};

// "HH:MM" as minutes after midnight; -1 when malformed.
int parseClock(const std::string &text);

} // namespace devservice
