import QtQuick 2.5

// The play-list stand-in with the download picker's lists and the user center's play call.
// Download tests make one and name it pa_server in their own scope.
AdvertStandin {
    signal sigGetDownloadListInfo(string errMsgStr, string listData, int nListTotal)
    signal sigGetDownloadEpisodeInfo(string errMsgStr, string episodeData)
    signal sigGetDownloadSignleInfo(string errMsgStr, string listData)
    signal sigGetDownloadError()
    signal sigPlaylistExpandInfo(string errMsgStr, string playlist)

    function reqGetPlaylistTableInfo(setId, page, count) { record("reqGetPlaylistTableInfo", [setId, page, count]); }
    function reqPlayUserCenterMedia(mediaInfo, isDownFile) {
        record("reqPlayUserCenterMedia", isDownFile === undefined ? [mediaInfo] : [mediaInfo, isDownFile]);
    }
}
