import QtQuick 2.8
import "../javascript/ToolKit.js" as TOOLKIT

// A modal dialog: a shadowed body centred over the dimmed page. Pages put their header,
// content and footer in it as children.
OrvaPopup {
    id: root

    property alias m_bHasBorderShadow: shadow.visible
    property alias backColor: background.color
    property alias dialogWidth: body.width
    property alias dialogHeight: body.height
    property alias m_dialogAnchors: body.anchors
    default property alias dialogChildren: content.data
    property alias isClipContent: content.clip
    property bool isAlwaysShow: false

    onOpening: body.visible = true
    onClosing: body.visible = false

    Item {
        id: body
        objectName: "dialogBody"
        anchors.centerIn: parent
        // Every page sets both; a dialog that sets neither still shows a usable body.
        width: 400
        height: 300
        visible: false

        Rectangle {
            id: background
            objectName: "dialogBackground"
            anchors.fill: parent
            color: TOOLKIT.STYLE.app_dialog_background_color
            radius: 4
            // Drawn by the shadow, which paints its source; alone when the shadow is off or
            // cannot draw (software rendering has no shaders).
            visible: !shadow.visible || GraphicsInfo.api === GraphicsInfo.Software
        }
        OrvaPaperShadow {
            id: shadow
            anchors.fill: background
            source: background
            depth: 3
        }
        MouseArea {
            objectName: "dialogBodyArea"
            anchors.fill: parent
            enabled: root.visible
            hoverEnabled: true
            onWheel: wheel.accepted = true
        }
        Column {
            id: content
            objectName: "dialogContent"
            width: parent.width
            height: parent.height
            clip: true
        }
    }
}
