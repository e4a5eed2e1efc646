import QtQuick 2.5

// Records the pages' calls of the player-control model. The model sets its value before it
// signals, so the pages read the properties and the tests set them to signal.
RecordingStandin {
    signal sigCloseWindow()
    signal sigCaptureSaved(string path)
    signal mutedChanged(bool muted)
    signal paused()
    signal stopped()
    signal playing()
    signal playend()
    signal sigChangeBitrateFailed()
    signal sigCachedPositionChanged(var pos)
    signal sigHasNextOrPreVideo(bool hasPreVideo, bool hasNextVideo)
    signal sigVolumeChanged(int vol)
    signal sigEnablePlay(bool bEnabled)

    property real duration: 0
    property real position: 0
    property int playstate: -1
    property bool isMuted: false
    property string currentSpeed: "1.0X"
    property bool bPlayOrPause: false
    property int playerStatus: 0
    // What boolHitDetectCopyrightTime answers, one entry per call; true once they run out.
    property var copyrightHits: []

    function initP2p() { record("initP2p", []); return true; }
    function replayCurrentMedia() { record("replayCurrentMedia", []); }
    function play() { record("play", []); }
    function reqPauseAd(pause) { record("reqPauseAd", [pause]); }
    function stop() { record("stop", []); }
    function stopNoReturn() { record("stopNoReturn", []); }
    function userClickStop() { record("userClickStop", []); }
    function playOrPause() { record("playOrPause", []); }
    function getPlayerStatus() { record("getPlayerStatus", []); return playerStatus; }
    function getCurrentSpeed() { return currentSpeed; }
    function setMuted(muted) { record("setMuted", [muted]); }
    function setVolume(vol) { record("setVolume", [vol]); }
    function increaseVolume() { record("increaseVolume", []); }
    function decreaseVolume() { record("decreaseVolume", []); }
    function stepForward() { record("stepForward", []); }
    function stepBackward() { record("stepBackward", []); }
    function reqSetSpeed(speed) { record("reqSetSpeed", [speed]); }
    function reqChangeBitrate(bit) { record("reqChangeBitrate", [bit]); }
    function reportChangeBitrate(bit) { record("reportChangeBitrate", [bit]); }
    function seek(offset) { record("seek", [offset]); }
    function reqNextVideo() { record("reqNextVideo", []); }
    function slotReturnLivePlay() { record("slotReturnLivePlay", []); }
    function setUpdateLiveProgramStatus(update) { record("setUpdateLiveProgramStatus", [update]); }
    function reqRefreshSliderStatus(second) { record("reqRefreshSliderStatus", [second]); }
    function reqCurrentLiveProgramTitle(second) { record("reqCurrentLiveProgramTitle", [second]); }
    function reqPlayerTimeShiftSeek(second) { record("reqPlayerTimeShiftSeek", [second]); }
    function reqCheckLiveCopyright(second) { record("reqCheckLiveCopyright", [second]); }
    function reqCheckVideoCopyright(type, second) { record("reqCheckVideoCopyright", [type, second]); }
    function boolHitDetectCopyrightTime(second, type) {
        record("boolHitDetectCopyrightTime", [second, type]);
        return copyrightHits.length > 0 ? copyrightHits.shift() : true;
    }

    // The last screenshot, as the model reports it.
    property string capturePath: "/tmp/orva capture/shot #1.png"
    property string captureName: "shot1"
    property string imageFolder: "/tmp/orva pictures"
    function getCaptureImagePath() { record("getCaptureImagePath", []); return capturePath; }
    function getCaptureImageName() { record("getCaptureImageName", []); return captureName; }
    function getImageDefaultPath() { record("getImageDefaultPath", []); return imageFolder; }
    function saveCaptureImage(folder, name, type) { record("saveCaptureImage", [folder, name, type]); return true; }

    // The player page's calls.
    signal sigSetControlContainerStatus(bool bVisible)
    signal sigNotifyLogin()
    property int bufferprocess: 0
    property real liveTime: 0
    property var videoRender: null
    function setVideoRender(item) { record("setVideoRender", [item]); videoRender = item; }
    function pause() { record("pause", []); }
    function isPlayOrPause() { record("isPlayOrPause", []); return bPlayOrPause; }
    function initVolumeInfo() { record("initVolumeInfo", []); }
    function livePlayTime() { record("livePlayTime", []); return liveTime; }
    function reqSkipAd() { record("reqSkipAd", []); }
    function setAdMuted(muted) { record("setAdMuted", [muted]); }

    // The side panel's next-video calls.
    signal sigPlayNextVideo()
    function hasPreOrNextVideo(hasPre, hasNext) { record("hasPreOrNextVideo", [hasPre, hasNext]); }
    function reqEnablePlay(enabled) { record("reqEnablePlay", [enabled]); }

    // The live side panel's programme lists: known days answer at once, keyed by the time
    // text asked (with "+1" for the next-day form); others answer empty.
    signal sigTimeShiftOneDayProgramByChannelInfo(string arrayStr, string strDate)
    property var livePrograms: ({})
    function reqLiveProgram(strTime, strChannel, bNextDay) {
        var next = bNextDay === true;
        record("reqLiveProgram", [strTime, strChannel, next]);
        var answer = livePrograms[strTime + (next ? "+1" : "")];
        return answer === undefined ? "" : answer;
    }
}
