import QtQuick 2.5

// What the side panel's loader asks of every view and tab source.
Item {
    property int sourceType: 0
    property string strAdid: ""

    function changeCurrentPlayingVideoStatus(id) {}
    function playNextVideo() {}
}
