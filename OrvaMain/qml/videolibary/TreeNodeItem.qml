import QtQuick 2.5
import "../control"

// A row's label: flat, clickable text with the label as its tip. Catalogue texts are shown
// as they are, never as markup.
Item {
    id: root

    property string text: ""
    property int fontSize: 12
    property color textColor: "#A0A4AC"
    readonly property bool hovered: area.containsMouse
    readonly property alias labelText: labelText

    signal clicked()
    signal doubleClicked()

    implicitWidth: labelText.implicitWidth
    implicitHeight: 24

    Text {
        id: labelText
        objectName: "labelText"
        width: root.width
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: root.fontSize
        color: root.textColor
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.clicked()
        onDoubleClicked: root.doubleClicked()
    }
    ComToolTip {
        objectName: "labelTip"
        showtip: root.text
        visible: area.containsMouse
    }
}
