#pragma once

#include "OrvaBusinessData/playlistadvert/iplaylistuserdata.h"

class CUsercenterFactory;

// The user data of a user-center factory. Without a factory, or before an item of the kind
// exists in this build, every answer is empty or false.
class ORVABUSINESSDATA_EXPORT PlaylistUserData : public IPlaylistUserData
{
public:
    explicit PlaylistUserData(CUsercenterFactory *factory) : m_factory(factory) {}

    std::string historyRecord(const std::string &id) override;
    std::optional<std::vector<FavoriteData>> favouriteList(int kind) override;
    std::vector<std::string> downloadTaskIds() override;
    bool isWaitingDownload(const std::string &videoId) override;

private:
    CUsercenterFactory *m_factory;
};
