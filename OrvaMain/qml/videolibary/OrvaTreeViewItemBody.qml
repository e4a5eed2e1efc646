import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT
import "../control"

// One row of the tree: expander or loading icon, label, badges and the programme-list button.
FocusScope {
    id: body

    property var node
    property var tree
    readonly property bool marked: !!tree && tree.markedRow === body
    // Web-page rows keep the selected colour once they have been marked.
    property bool everMarked: false
    readonly property bool hovered: rowArea.containsMouse || label.hovered

    width: TOOLKIT.STYLE.ORVA_VIDEOLIST_WIDTH
    height: 34

    onMarkedChanged: {
        if (marked && (node.kind === "7" || node.kind === "11"))
            everMarked = true;
    }

    function checkPlaying() {
        if (node.vid !== "" && node.vid === tree.currentPlayingItemId)
            tree.markedRow = body;
    }
    Component.onCompleted: checkPlaying()

    Connections {
        target: body.tree
        function onPlayingSerialChanged() { body.checkPlaying(); }
    }

    Rectangle {
        anchors.fill: parent
        color: body.marked ? TOOLKIT.STYLE.app_mediaLib_item_playbackColor : TOOLKIT.STYLE.app_mediaLib_item_hoverColor
        visible: body.marked || (body.hovered && body.tree.currentNode === body.node)
    }

    // The programme-list button lies inside the row's hover area: the pointer on the button
    // keeps the row hovered, so the button does not hide itself from under the pointer.
    MouseArea {
        id: rowArea
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.NoButton
        onEntered: {
            if (!body.tree.isLoading)
                body.tree.currentNode = body.node;
        }

        Image {
            id: epgButton
            objectName: "epgButton"
            width: 30
            height: 22
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            visible: body.node.isLive && !body.node.isFolder && body.hovered && !body.tree.isLoading
            source: epgArea.pressed ? "qrc:/images/leftnavigation/epgflg_p.png"
                  : epgArea.containsMouse ? "qrc:/images/leftnavigation/epgflg_h.png"
                                          : "qrc:/images/leftnavigation/epgflg_n.png"
            function activate() {
                media_server.setEpgProgramTitle(body.node.label);
                cm_server.reqShowProgramInfoPage(body.node.vid);
                po_server.reqShowEPGListByChannelInfo(JSON.stringify({
                    "itemId": body.node.vid,
                    "itemUrl": body.node.textOf(body.node.record.playurl),
                    "itemName": body.node.label
                }), -1);
            }
            MouseArea {
                id: epgArea
                anchors.fill: parent
                hoverEnabled: true
                onClicked: epgButton.activate()
            }
            ComToolTip {
                showtip: "节目单"
                visible: epgArea.containsMouse
            }
        }
    }

    Rectangle {
        objectName: "expandedLine"
        width: 3
        height: parent.height
        visible: body.node.expanded
        color: media_server.isUseRedBtn() ? TOOLKIT.STYLE.app_mediaLib_item_left_line_hoverColor
                                          : TOOLKIT.STYLE.app_mediaLib_item_left_line_hoverColor_gray
    }

    Item {
        id: expander
        objectName: "expander"
        width: 12
        height: 12
        x: label.x - 15
        anchors.verticalCenter: parent.verticalCenter
        visible: body.node.isFolder && body.node.kind !== "7" && body.node.kind !== "11"

        Image {
            objectName: "expanderTriangle"
            anchors.fill: parent
            visible: !body.node.loading
            source: "qrc:/images/leftnavigation/tree_expander.png"
            rotation: body.node.expanded ? 90 : 0
        }
        Image {
            id: loadingIcon
            objectName: "loadingIcon"
            anchors.fill: parent
            visible: body.node.loading
            source: "qrc:/images/common/loading_01.png"
            RotationAnimation on rotation {
                running: loadingIcon.visible
                from: 0
                to: 360
                duration: 1000
                loops: Animation.Infinite
            }
        }
        MouseArea {
            id: expanderArea
            anchors.fill: parent
            hoverEnabled: true
            onClicked: body.node.toggle()
        }
        ComToolTip {
            showtip: body.node.expanded ? "折叠" : "展开"
            visible: expanderArea.containsMouse
        }
    }

    TreeNodeItem {
        id: label
        objectName: "rowLabel"
        x: 15 + 15 * body.node.level
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, body.width - x - 40)
        text: body.node.label
        fontSize: body.node.level === 1 ? 16 : body.node.isLive ? 14 : body.node.styled ? 16 : 12
        textColor: body.node.level === 1 || body.node.isFolder || body.marked || body.everMarked
                   ? TOOLKIT.STYLE.app_mediaLib_item_font_selectColor : TOOLKIT.STYLE.app_mediaLib_item_font_normalColor
        onClicked: body.node.clicked(false)
        onDoubleClicked: body.node.clicked(true)
    }

    Rectangle {
        id: flowerBadge
        objectName: "flowerBadge"
        readonly property int flower: Number(body.node.record.flower)
        width: 24
        height: 16
        radius: 3
        anchors.left: label.right
        anchors.leftMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        visible: body.node.level > 1 && (flower === 1 || flower === 2)
        color: flower === 1 ? TOOLKIT.STYLE.color_videolib_new_logo : TOOLKIT.STYLE.color_videolib_hot_logo
        Text {
            objectName: "flowerText"
            anchors.centerIn: parent
            text: flowerBadge.flower === 1 ? "新" : "热"
            textFormat: Text.PlainText
            font.pixelSize: 10
            color: "#FFFFFF"
        }
    }

    Image {
        id: vipBadge
        objectName: "vipBadge"
        readonly property int flag: Number(body.node.record.vipFlag)
        width: 44
        height: 18
        anchors.left: flowerBadge.visible ? flowerBadge.right : label.right
        anchors.leftMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        visible: flag === 1 || flag === 2 || flag === 3
        source: flag === 1 ? "qrc:/images/uservip/payment_radius_2x.png"
              : flag === 2 ? "qrc:/images/uservip/vip_radius_2x.png"
              : flag === 3 ? "qrc:/images/uservip/limit_free_radius_2x.png" : ""
    }

}
