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
    // The tip shows once the pointer has moved onto the label and rested there, as tool tips
    // do: rows laid out under a still pointer get no motion and show none, and a click hides it.
    property bool tipShown: false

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
        onPositionChanged: {
            root.tipShown = false;
            tipDelay.restart();
        }
        onExited: {
            tipDelay.stop();
            root.tipShown = false;
        }
        onPressed: {
            tipDelay.stop();
            root.tipShown = false;
        }
        onClicked: root.clicked()
        onDoubleClicked: root.doubleClicked()
    }
    Timer {
        id: tipDelay
        interval: 500
        onTriggered: root.tipShown = area.containsMouse
    }
    ComToolTip {
        objectName: "labelTip"
        // Above the label, never over its text; rows drawn before this one lie under it.
        y: -height - 2
        showtip: root.text
        visible: root.tipShown
    }
}
