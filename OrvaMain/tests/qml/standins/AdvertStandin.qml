import QtQuick 2.5

// Records the pages' calls of the play-list and advert model.
RecordingStandin {
    signal sigActiveWindow()
    signal sigCloseAd(int adType)
    signal sigPlayVideoHumanChange(string mediaInfo)

    property int screenWidth: 1920
    property int screenHeight: 1080

    function getScreenWidth() { record("getScreenWidth", []); return screenWidth; }
    function getScreenHeight() { record("getScreenHeight", []); return screenHeight; }
    function userClickNextVideo() { record("userClickNextVideo", []); }
    function setText(text) { record("setText", [text]); }
    function reqShowDownLoadPage() { record("reqShowDownLoadPage", []); }
    function reqPlayVideoLibraryMedia(mediaInfo) { record("reqPlayVideoLibraryMedia", [mediaInfo]); }
    function reqClickEvent(data) { record("reqClickEvent", [data]); }
}
