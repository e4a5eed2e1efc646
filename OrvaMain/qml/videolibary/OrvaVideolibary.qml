import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT

// The catalogue column of the main page: the root folders and their trees.
Rectangle {
    id: root
    color: TOOLKIT.STYLE.app_mediaLib_item_normalColor
    clip: true

    property alias tree: tree
    property alias rootModel: rootModel

    ListModel { id: rootModel }

    function requestRoot() {
        vl_server.reqGetMediaLibRootData();
    }

    OrvaTreeView {
        id: tree
        objectName: "videoLibraryTree"
        anchors.fill: parent
        listModel: rootModel
    }

    Rectangle {
        id: refreshButton
        objectName: "refreshButton"
        width: 116
        height: 36
        radius: 4
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: 50
        visible: rootModel.count === 0
        color: refreshArea.containsMouse ? TOOLKIT.STYLE.app_mediaLib_item_hoverColor
                                         : TOOLKIT.STYLE.app_mediaLib_item_selectColor

        Row {
            anchors.centerIn: parent
            spacing: 6
            Image {
                anchors.verticalCenter: parent.verticalCenter
                source: refreshArea.containsMouse ? "qrc:/images/common/refresh_hover.png"
                                                  : "qrc:/images/common/refresh_normal.png"
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "刷 新"
                textFormat: Text.PlainText
                font.pixelSize: 18
                color: "#FFFFFF"
            }
        }
        MouseArea {
            id: refreshArea
            anchors.fill: parent
            hoverEnabled: true
            onClicked: root.requestRoot()
        }
    }

    Connections {
        target: vl_server
        function onSigSetMediaLibRootData(errMsgStr, errTypeStr, jsonMediaLib) {
            rootModel.clear();
            var nodes;
            try {
                nodes = JSON.parse(jsonMediaLib);
            } catch (e) {
                console.debug("onSigSetMediaLibRootData parse error:", errTypeStr);
                return;
            }
            if (!Array.isArray(nodes))
                return;
            for (var i = 0; i < nodes.length; ++i)
                rootModel.append({ "json": JSON.stringify(nodes[i]) });
        }
    }

    Connections {
        target: cm_server
        ignoreUnknownSignals: true
        function onSigCurrentNetWorkChanged(isConnected) {
            if (isConnected && rootModel.count === 0)
                root.requestRoot();
        }
    }

    Component.onCompleted: requestRoot()
}
