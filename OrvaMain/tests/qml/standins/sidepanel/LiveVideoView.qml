import QtQuick 2.5

// A side-panel view that records whether the loader stopped its refresh timer.
Item {
    property int tabViewType: 39
    property int stopCalls: 0
    function stopTimer() { stopCalls += 1; }
    function setAdid(id) {}
    function loadData(a, b, c) {}
    signal changeTabIndex(int index)
    function changeCurrentPlayingVideoStatus(id) {}
    function playNextVideo() {}
}
