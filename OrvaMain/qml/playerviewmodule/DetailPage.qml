import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT
import "PanelUtil.js" as PANEL

// The details tab: title, brief and the rows that have a text.
Item {
    id: root

    property string title: ""
    property string brief: ""
    property string episodes: ""
    property string area: ""
    property string lang: ""
    property string playTime: ""
    property string director: ""
    property string editor: ""
    property string actors: ""

    // The multi-angle event's brief tab.
    function initData(object) {
        root.title = PANEL.text(object ? object.name : "");
        root.brief = PANEL.text(object ? object.briefContent : "");
    }

    Rectangle {
        anchors.fill: parent
        color: TOOLKIT.STYLE.video_list_back_color
    }
    Flickable {
        anchors.fill: parent
        contentHeight: column.height + 20
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Column {
            id: column
            x: 18
            y: 14
            width: parent.width - 36
            spacing: 10
            Text {
                objectName: "detailTitle"
                width: parent.width
                textFormat: Text.PlainText
                wrapMode: Text.WrapAnywhere
                font.pixelSize: 17
                font.bold: true
                color: "white"
                text: root.title
            }
            Repeater {
                model: [
                    { "name": "detailEpisodes", "label": "集数", "value": root.episodes === "0" ? "" : root.episodes },
                    { "name": "detailArea", "label": "地区", "value": root.area },
                    { "name": "detailLang", "label": "语种", "value": root.lang },
                    { "name": "detailPlayTime", "label": "播放时间", "value": root.playTime },
                    { "name": "detailDirector", "label": "导演", "value": root.director },
                    { "name": "detailEditor", "label": "编剧", "value": root.editor },
                    { "name": "detailActors", "label": "演员", "value": root.actors }
                ]
                // The value sits on the label's baseline: a value in Latin letters or digits is
                // set in a font with a smaller ascent than the Chinese label's, and aligned by
                // their tops it stood a few pixels higher.
                delegate: Item {
                    objectName: modelData.name
                    width: column.width
                    visible: modelData.value !== ""
                    height: visible ? Math.max(label.height, value.y + value.height) : 0
                    Text {
                        id: label
                        objectName: "label"
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        color: "#A0A4AC"
                        text: modelData.label + ":"
                    }
                    Text {
                        id: value
                        objectName: "value"
                        x: label.width + 8
                        anchors.baseline: label.baseline
                        width: column.width - label.width - 8
                        textFormat: Text.PlainText
                        wrapMode: Text.WrapAnywhere
                        font.pixelSize: 13
                        color: "#D5D7DC"
                        text: modelData.value
                    }
                }
            }
            Text {
                objectName: "detailBriefLabel"
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: "#A0A4AC"
                text: "简介"
                visible: root.brief !== ""
            }
            Text {
                objectName: "detailBrief"
                width: parent.width
                textFormat: Text.PlainText
                wrapMode: Text.WrapAnywhere
                lineHeight: 1.3
                font.pixelSize: 13
                color: "#D5D7DC"
                text: root.brief
                visible: root.brief !== ""
            }
        }
    }
}
