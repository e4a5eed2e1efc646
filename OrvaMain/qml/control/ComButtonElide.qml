import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import "../javascript/ToolKit.js" as TOOLKIT

Button {
    id: root

    property int fontSize: TOOLKIT.STYLE.font_size_12
    property color textColor: TOOLKIT.STYLE.app_mediaLib_item_font_normalColor

    style: ButtonStyle {
        background: Item {}
        label: Item {
            Text {
                objectName: "elideText"
                x: 1
                width: parent.width - 1
                anchors.verticalCenter: parent.verticalCenter
                text: root.text
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                font.bold: true
                font.pixelSize: root.fontSize
                font.family: TOOLKIT.OS_STYLE.ORVA_FONT_FAMILY
                color: root.textColor
            }
        }
    }
}
