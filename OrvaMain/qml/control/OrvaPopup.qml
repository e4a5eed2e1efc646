import QtQuick 2.5
import "OpenPopups.js" as OPEN

// The modal layer under every dialog of the pages: it dims the page and eats its pointer
// events while shown.
FocusScope {
    id: root

    property bool dim: true
    // A dialog the viewer starts plays from (a guide, a set's list): the player that comes
    // forward then is what the viewer asked for, and the dialog does not hold the front.
    property bool startsPlays: false
    readonly property bool active: state === "visible"

    signal opening()
    signal closing()
    signal backgroundClicked()

    function open() {
        if (state !== "hidden")
            return;
        state = "visible";
        OPEN.opened(root);
        opening();
    }
    function close() {
        if (state !== "visible")
            return;
        state = "hidden";
        OPEN.closed(root);
        closing();
        // The page beneath gets its keys back.
        root.focus = true;
    }

    Component.onDestruction: OPEN.closed(root)

    anchors.fill: parent
    anchors.margins: -1
    focus: true
    visible: false
    state: "hidden"

    MouseArea {
        objectName: "popupBackdropArea"
        anchors.fill: parent
        enabled: root.visible
        hoverEnabled: true
        onClicked: root.backgroundClicked()
        onWheel: wheel.accepted = true
    }

    Rectangle {
        id: backdrop
        objectName: "popupBackdrop"
        anchors.fill: parent
        color: root.dim ? "#55000000" : "transparent"
        opacity: 0
    }

    states: [
        State { name: "hidden"; PropertyChanges { target: backdrop; opacity: 0 } },
        State { name: "visible"; PropertyChanges { target: backdrop; opacity: 1 } }
    ]

    transitions: [
        Transition {
            from: "hidden"; to: "visible"
            SequentialAnimation {
                PropertyAction { target: root; property: "visible"; value: true }
                NumberAnimation {
                    target: backdrop; property: "opacity"; duration: 200
                    easing.type: Easing.Bezier; easing.bezierCurve: [0.4, 0, 0.2, 1, 1, 1]
                }
            }
        },
        Transition {
            from: "visible"; to: "hidden"
            SequentialAnimation {
                NumberAnimation {
                    target: backdrop; property: "opacity"; duration: 200
                    easing.type: Easing.Bezier; easing.bezierCurve: [0.4, 0, 0.2, 1, 1, 1]
                }
                PropertyAction { target: root; property: "visible"; value: false }
            }
        }
    ]
}
