import QtQuick 2.5
import "../control"
import "../javascript/ToolKit.js" as TOOLKIT

// A single video has nothing to pick: its download is added at once. For a logged-in user the
// page opens at once, busy while the adding runs (it takes the service a few seconds), then
// tells how it went; a user who is not logged in is asked to log in by the model instead.
DownLoadBase {
    id: root

    property string messageText: ""

    function startAdding() {
        if (!cm_server.isLogined())
            return;
        root.isLoadFinshed = false;
        root.messageText = "正在添加到“我的下载”…";
        root.open();
    }
    function failAdding() {
        if (root.active && !root.isLoadFinshed) {
            root.messageText = "";
            root.isLoadError = true;
        }
    }

    function goToDownloads() {
        if (cm_server.isFullScreen)
            cm_server.reqShowHeader();
        cm_server.reqChangeCurrentTab(TOOLKIT.ENUM.ORVA_USERCENTER, TOOLKIT.ENUM.ORVA_DOWNLOAD_TAB);
        cm_server.reqShowNormalOrva();
        root.close();
    }

    downloadType: TOOLKIT.ENUM.DL_Single
    isLoadFinshed: true

    Item {
        anchors.fill: parent

        ComText {
            objectName: "singleMessage"
            isMouseEnable: false
            anchors.horizontalCenter: parent.horizontalCenter
            y: 20
            width: parent.width - 40
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: root.messageText
            size: 14
            color: "white"
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 12
            spacing: 20
            ComRectButton {
                objectName: "okButton"
                width: 90
                height: 30
                rectRadius: 4
                text: "确 定"
                fontSize: 14
                buttonNormalColor: TOOLKIT.STYLE.COLOR_BASE_RED
                textNormalColor: "white"
                onClicked: root.close()
            }
            ComRectButton {
                objectName: "myDownloadsButton"
                width: 90
                height: 30
                rectRadius: 4
                text: "我的下载"
                fontSize: 14
                buttonNormalColor: TOOLKIT.STYLE.color_usercenter_login_modifyinfo_btn_normal
                textNormalColor: "white"
                onClicked: root.goToDownloads()
            }
        }
    }

    Connections {
        target: pa_server
        ignoreUnknownSignals: true
        function onSigGetDownloadSignleInfo(errMsgStr, listData) {
            if (errMsgStr === "1")
                uc_server.reqAddOneDownMedia(listData);
            else
                root.failAdding();
        }
        function onSigGetDownloadError() {
            root.failAdding();
        }
    }
    Connections {
        target: uc_server
        ignoreUnknownSignals: true
        function onSigAddDownMediaOk(errMsgStr, errTypeStr, meidaId, jsStrMediaInfo) {
            var texts = {
                "1": "您选择的视频已经添加到“我的下载”进行下载",
                "105": "下载列表已包含该同名视频",
                "103": "磁盘已满"
            };
            root.messageText = texts[errMsgStr] !== undefined ? texts[errMsgStr] : "";
            root.isLoadError = false;
            root.isLoadFinshed = true;
            root.open();
        }
    }
}
