#pragma once

#include "OrvaBusinessData/videorecord/ktvideo.h"

#include <QString>

// The record of an on-demand video, possibly one of a video set. Other business code also makes
// records of this kind only to run its look-ups (cvodvideolookups.cpp), which keep what they
// learn in the record for the caller to read.
class ORVABUSINESSDATA_EXPORT CVodVideoData : public KtVideo
{
public:
    explicit CVodVideoData(CUsercenterFactory *factory);
    ~CVodVideoData() override;

    std::string getVdnRequestUrl() override;
    // A downloaded video needs no stream information: "{}" without a request.
    std::string getVdnInfo(const std::string &url) override;
    std::string getMediaList() override;
    bool setPlayerData(const QJsonObject &media) override;
    std::string getMediaInfoForAd() override;
    std::string getMediaData() override;
    std::string getPaymentInfo() override;
    std::string getLoadingStatisticsData() override;

    // "h:m:s" in seconds; 0 for any other form.
    static qint64 stringToLongForVodDuration(const QString &text);
    int getVodResouceType() const;
    int getVodDownloadType() const;
    void setVSetType(const std::string &type) { vsetType = type; }
    void setVSetId(const std::string &id) { vsetId = id; }

    std::string getVSetId() const { return vsetId; }
    std::string getVSetType() const { return vsetType; }
    std::string getFc() const { return fc; }
    std::string getSc() const { return sc; }
    std::string getAlbumTitle() const { return albumTitle; }
    std::string getImg() const { return img; }
    std::string getVide() const { return vide; }
    int getVideoSetCount() const { return videoSetCount; }

    // Look-ups (cvodvideolookups.cpp): synchronous GET requests on the caller's thread.
    bool getFirstVodInfoFromPlayList(const std::string &vsetIdOfList);
    std::string getVSetInfo(const std::string &setId, const std::string &page,
                            const std::string &pageSize);
    std::string getFirstVideoInfoByVsetId(const std::string &setId, const std::string &setAnswer);
    // Answered from a process-wide cache once a usable answer for the id has come.
    std::string getAlbumInfoByVmsId(const std::string &vmsId);
    std::string getCustomizeVsetInfo(const std::string &contentId);
    struct VodInfo
    {
        bool ok = false;
        std::string text;
        QJsonObject object;
    };
    VodInfo getVodInfoByGuid(const std::string &guid);
    // An empty videoInfo is fetched and handed back to the caller.
    std::string getRecommendProgram(const std::string &guid, std::string &videoInfo);
    std::string getVideoListByPid(const std::string &programmeId);

private:
    void takeVideoInformation(const QJsonObject &reply);
    void applySourceTypeRule();
    bool isCollected() const;

    std::string vsetId;
    std::string vsetType;
    std::string fc;
    std::string sc;
    std::string albumTitle;
    std::string img;
    std::string vide;
    int videoSetCount = 1;
};
