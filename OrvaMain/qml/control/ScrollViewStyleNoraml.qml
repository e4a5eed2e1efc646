import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import "../javascript/ToolKit.js" as TOOLKIT

ScrollViewStyle {
    id: style

    property color backGroundColor: "#505560"
    property color handerColor: "#3C4049"
    property color handerSelectColor: "#000000"
    property color handerLineColor: "#505560"
    property color handerLineSelectColor: "#505560"
    property int scrollbarwidth: 6
    property bool moveshowScrollBars: false
    property bool showUpDownImage: true
    property int handerRadius: 0

    transientScrollBars: moveshowScrollBars

    scrollBarBackground: Rectangle {
        implicitWidth: style.scrollbarwidth
        implicitHeight: style.scrollbarwidth
        color: style.backGroundColor
    }
    handle: Rectangle {
        implicitWidth: style.scrollbarwidth
        implicitHeight: style.scrollbarwidth
        radius: style.handerRadius
        color: styleData.hovered ? style.handerSelectColor : style.handerColor
        Column {
            anchors.centerIn: parent
            spacing: 2
            Repeater {
                model: 3
                Rectangle {
                    width: style.scrollbarwidth * 0.6
                    height: 1
                    color: styleData.hovered ? style.handerLineSelectColor : style.handerLineColor
                }
            }
        }
    }
    incrementControl: Rectangle {
        implicitWidth: style.scrollbarwidth
        implicitHeight: style.scrollbarwidth
        color: style.backGroundColor
        Image {
            anchors.fill: parent
            visible: style.showUpDownImage
            source: TOOLKIT.qrcFlg + (styleData.hovered ? "images/controls/listdowm_h.png" : "images/controls/listdowm.png")
        }
    }
    decrementControl: Rectangle {
        implicitWidth: style.scrollbarwidth
        implicitHeight: style.scrollbarwidth
        color: style.backGroundColor
        Image {
            anchors.fill: parent
            visible: style.showUpDownImage
            source: TOOLKIT.qrcFlg + (styleData.hovered ? "images/controls/listup_h.png" : "images/controls/listup.png")
        }
    }
}
