import QtQuick 2.5
import QtQuick.Controls 1.4

ScrollView {
    id: root

    property color backGroundColor: "#505560"
    property color handerColor: "#3C4049"
    property color handerSelectColor: "#3C4010"
    property int scrollbarwidth: 6
    property color handerLineColor: "#505560"
    property color handerLineSelectColor: "#505560"
    property bool moveshowScrollBars: false
    property bool showUpDownImage: true
    property int handerRadius: 0

    implicitWidth: 200
    implicitHeight: 160
    frameVisible: false
    horizontalScrollBarPolicy: Qt.ScrollBarAlwaysOff
    verticalScrollBarPolicy: Qt.ScrollBarAsNeeded

    style: ScrollViewStyleNoraml {
        backGroundColor: root.backGroundColor
        handerColor: root.handerColor
        handerSelectColor: root.handerSelectColor
        scrollbarwidth: root.scrollbarwidth
        handerLineColor: root.handerLineColor
        handerLineSelectColor: root.handerLineSelectColor
        moveshowScrollBars: root.moveshowScrollBars
        showUpDownImage: root.showUpDownImage
        handerRadius: root.handerRadius
    }
}
