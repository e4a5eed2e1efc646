import QtQuick 2.5

// Records every call the pages make of the media data model; tests emit its signals.
QtObject {
    property var calls: []

    signal sigSetFullScreen(bool isFull)
    signal sigPlayerAction(var action)
    signal sigHaveNoNetworkOnReqData()
    signal sigPlayerStatusChanged(int nStatus, string strParameter)
    signal sigSegmentsChanged(string segmentsInfo, int totalLength)

    property bool hasCmsAd: false
    property bool useRedBtn: false

    function record(name, args) {
        calls = calls.concat([{ "name": name, "args": args }]);
    }
    function clearCalls() {
        calls = [];
    }
    function callsOf(name) {
        return calls.filter(function (c) { return c.name === name; });
    }

    function setSPACEKeyEnable(isEnable) { record("setSPACEKeyEnable", [isEnable]); }
    function isUseRedBtn() { record("isUseRedBtn", []); return useRedBtn; }
    function getHasCmsAd() { record("getHasCmsAd", []); return hasCmsAd; }
    function setHasCmsAd(value) { record("setHasCmsAd", [value]); hasCmsAd = value; }
    function getSharedUrls() { record("getSharedUrls", []); return ""; }
}
