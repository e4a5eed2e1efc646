import QtQuick 2.5
import QtQuick.Window 2.2
import QtQuick.Dialogs 1.2
import "../control"
import "../javascript/ToolKit.js" as TOOLKIT
import "../javascript/UrlUtil.js" as URLUTIL

// The feedback window: problem types, advice, e-mail and up to five pictures. A feedback
// counts as sent only when the service says so; until then the form stays as it is.
Window {
    id: root

    readonly property int maxPictureBytes: 2 * 1024 * 1024
    // Five pictures and the add tile.
    readonly property int maxPictureRecords: 6
    readonly property string addTileAddress: "0"
    property alias messageInterval: messagePanel.timeInterval
    property alias panelInterval: successPanel.timeInterval
    property bool waitingResult: false
    property string __lastAdvice: ""
    readonly property alias problemList: problemModel
    readonly property alias pictureList: pictureModel

    // The page the window opens over (its centre on the page's); by default the window of the
    // item that made it leaves the place to the window system, which may be a screen's corner.
    property Item overItem: null

    signal sigClose()

    function open() {
        if (overItem) {
            var centre = overItem.mapToGlobal(overItem.width / 2, overItem.height / 2);
            root.x = Math.round(centre.x - root.width / 2);
            root.y = Math.round(centre.y - root.height / 2);
        }
        root.show();
        root.requestActivate();
    }
    function closeDialog() {
        adviceInput.text = "";
        emailInput.text = "";
        root.close();
        root.sigClose();
    }
    function showMessage(text) {
        messagePanel.show(text);
    }
    function applyProblemList(listType) {
        var list;
        try {
            list = JSON.parse(listType);
        } catch (e) {
            return;
        }
        if (!Array.isArray(list))
            return;
        var problems = list.filter(function (entry) {
            return entry !== null && typeof entry === "object" && entry.id !== undefined;
        });
        if (problems.length < 1)
            return;
        problemModel.clear();
        for (var i = 0; i < problems.length; ++i)
            problemModel.append({ "id": String(problems[i].id), "type": String(problems[i].type) });
    }
    function pictureIndex(address) {
        for (var i = 0; i < pictureModel.count; ++i) {
            if (pictureModel.get(i).address === address)
                return i;
        }
        return -1;
    }
    function removePicture(address) {
        var index = pictureIndex(address);
        if (index >= 0 && address !== root.addTileAddress)
            pictureModel.remove(index);
    }
    function dropBrokenPicture(address) {
        if (address === root.addTileAddress || pictureIndex(address) < 0)
            return;
        removePicture(address);
        showMessage("支持的图片类型：jpg、jpeg、png、gif");
    }
    // The chooser's files, all or none of them when one is too large or already chosen.
    function addPictures(urls) {
        var chosen = [];
        for (var i = 0; i < urls.length; ++i)
            chosen.push(String(urls[i]));
        if (chosen.length === 0)
            return;
        var details = [];
        try {
            details = JSON.parse(po_server.reqFileInfo(JSON.stringify({ "data": chosen })));
        } catch (e) {
            details = [];
        }
        if (!Array.isArray(details))
            details = [];
        for (i = 0; i < details.length; ++i) {
            if (details[i] && Number(details[i].size) > root.maxPictureBytes) {
                showMessage("上传的图片大小不能超过2M噢！");
                return;
            }
        }
        for (i = 0; i < chosen.length; ++i) {
            if (pictureIndex(chosen[i]) >= 0) {
                showMessage("包含重复的图片");
                return;
            }
        }
        for (i = 0; i < chosen.length; ++i) {
            if (pictureModel.count >= root.maxPictureRecords) {
                showMessage("每次最多上传5张图片噢！");
                return;
            }
            pictureModel.insert(0, { "address": chosen[i] });
        }
    }
    function submit() {
        if (root.waitingResult)
            return;
        if (po_server.reqGetFeedCheckedCount() < 1) {
            showMessage("请至少选择一个问题类型");
            return;
        }
        var advice = adviceInput.text;
        if (advice.length < 5) {
            showMessage("不足5个字，再写一点吧！");
            return;
        }
        if (advice.length > 500) {
            showMessage("内容过长,多余部分文字将不会提交");
            return;
        }
        var email = emailInput.text;
        if (email === "") {
            showMessage("请填写邮箱！");
            return;
        }
        if (!po_server.reqCheckEmail(email)) {
            showMessage("邮箱格式不正确！");
            return;
        }
        var pictures = [];
        for (var i = 0; i < pictureModel.count - 1; ++i)
            pictures.push(pictureModel.get(i).address);
        root.waitingResult = true;
        po_server.reqSetFeedbackInfo(advice, email, "", JSON.stringify({ "picture": pictures }));
    }

    width: 675
    height: 450
    flags: Qt.FramelessWindowHint | Qt.Tool | Qt.WindowStaysOnTopHint
    color: "transparent"
    title: "用户反馈"

    Component.onCompleted: {
        var defaults = [
            ["44", "影片一直缓冲，不能播放"], ["45", "影片内容不丰富"], ["65", "界面不美观"],
            ["47", "播放不流畅，速度卡"], ["46", "无法搜索到影片"], ["64", "广告问题"],
            ["49", "音频视频不同步"], ["48", "软件崩溃，无反应"], ["60", "其他"]
        ];
        for (var i = 0; i < defaults.length; ++i)
            problemModel.append({ "id": defaults[i][0], "type": defaults[i][1] });
        po_server.reqGetFeedbackInfo();
    }

    ListModel {
        id: problemModel
        objectName: "problemModel"
    }
    ListModel {
        id: pictureModel
        objectName: "pictureModel"
        ListElement { address: "0" }
    }

    Rectangle {
        id: frame
        // Sized by the window, not its content item, which follows only once the window shows.
        width: root.width
        height: root.height
        radius: 6
        color: TOOLKIT.STYLE.app_dialog_background_color

        OrvaDialogHeader {
            id: header
            headerTitle: "用户反馈"
            bShowBottomLine: true
            onEmitClose: root.closeDialog()
        }

        ComText {
            id: problemLabel
            isMouseEnable: false
            x: 20
            anchors.top: header.bottom
            anchors.topMargin: 20
            width: 80
            horizontalAlignment: Text.AlignRight
            text: "您的问题"
            size: 14
            color: TOOLKIT.STYLE.app_dialog_title_color
        }
        Flickable {
            id: problemArea
            objectName: "problemArea"
            x: 128
            anchors.top: problemLabel.top
            width: frame.width - x
            height: 110
            clip: true
            contentHeight: problemGrid.height
            Grid {
                id: problemGrid
                columns: 3
                width: problemArea.width - 10
                Repeater {
                    model: problemModel
                    delegate: Item {
                        id: problemCell
                        // The id role read once: the cell goes with its record.
                        property string problemId: ""
                        Component.onCompleted: problemId = problemModel.get(index).id
                        width: problemGrid.width / 3
                        height: 36
                        ComImageCheckBox {
                            objectName: "problem_" + problemCell.problemId
                            height: 30
                            anchors.verticalCenter: parent.verticalCenter
                            text: model.type
                            checked: false
                            onClicked: po_server.reqSaveFeedbackId(problemCell.problemId, checked)
                        }
                    }
                }
            }
        }

        ComText {
            id: adviceLabel
            isMouseEnable: false
            x: 20
            y: problemArea.y + problemArea.height + 10
            width: 80
            horizontalAlignment: Text.AlignRight
            text: "意见建议"
            size: 14
            color: TOOLKIT.STYLE.app_dialog_title_color
        }
        Rectangle {
            id: adviceBox
            x: 128
            y: adviceLabel.y
            width: 480
            height: 60
            radius: 6
            color: "#3A3E4A"
            clip: true
            TextEdit {
                id: adviceInput
                objectName: "adviceInput"
                anchors.fill: parent
                anchors.margins: 6
                wrapMode: TextEdit.WrapAnywhere
                textFormat: TextEdit.PlainText
                selectByMouse: true
                color: "white"
                font.pixelSize: 15
                // Leading blanks do not count; past 100 characters the field keeps its last
                // accepted text.
                onTextChanged: {
                    var trimmed = TOOLKIT.UTIL.leftTrim(text);
                    if (trimmed.length > 100) {
                        text = root.__lastAdvice;
                        cursorPosition = text.length;
                        return;
                    }
                    root.__lastAdvice = trimmed;
                }
            }
        }

        ComText {
            id: emailLabel
            isMouseEnable: false
            x: 20
            y: adviceBox.y + adviceBox.height + 22
            width: 80
            horizontalAlignment: Text.AlignRight
            text: "邮箱"
            size: 14
            color: TOOLKIT.STYLE.app_dialog_title_color
        }
        LineEditEx {
            id: emailInput
            objectName: "emailInput"
            x: 128
            anchors.verticalCenter: emailLabel.verticalCenter
            width: 220
            height: 50
            font.pixelSize: 14
        }

        ComText {
            id: pictureLabel
            isMouseEnable: false
            x: 0
            y: emailInput.y + emailInput.height + 14
            width: 100
            horizontalAlignment: Text.AlignRight
            text: "相关图片上传"
            size: 14
            color: TOOLKIT.STYLE.app_dialog_title_color
        }
        Row {
            id: pictureRow
            objectName: "pictureRow"
            x: 128
            y: pictureLabel.y
            spacing: 8
            Repeater {
                model: pictureModel
                delegate: Item {
                    readonly property bool isAddTile: model.address === root.addTileAddress
                    width: isAddTile ? 62 : 60
                    height: isAddTile ? 62 : 60

                    ComImageButton {
                        objectName: "addPictureButton"
                        visible: parent.isAddTile
                        anchors.fill: parent
                        buttonImage: "images/dialog/upload_some_normal.png"
                        buttonHoverImage: "images/dialog/upload_some_hover.png"
                        onClicked: pictureChooser.open()
                    }
                    Image {
                        objectName: "pictureTile"
                        visible: !parent.isAddTile
                        anchors.fill: parent
                        fillMode: Image.PreserveAspectCrop
                        // Only local files: a file address as it is, anything else as a path.
                        source: parent.isAddTile ? ""
                            : (/^file:/i.test(model.address) ? model.address : URLUTIL.fileUrl(model.address))
                        // Removed after the signal: the tile is this delegate.
                        function dropIfBroken() {
                            if (status !== Image.Error)
                                return;
                            var dialog = root;
                            var address = model.address;
                            Qt.callLater(function () { dialog.dropBrokenPicture(address); });
                        }
                        onStatusChanged: dropIfBroken()
                        Component.onCompleted: dropIfBroken()
                    }
                    ComImageButton {
                        objectName: "deletePictureButton"
                        visible: !parent.isAddTile
                        x: parent.width - width / 2 - 2
                        y: -height / 2 + 2
                        width: 16
                        height: 16
                        buttonImage: "images/dialog/upload_delete.png"
                        onClicked: root.removePicture(model.address)
                    }
                }
            }
        }
        ComText {
            objectName: "pictureHint"
            isMouseEnable: false
            x: 128
            y: pictureRow.y + 70
            text: "最多上传5张，每张不超过2M，支持jpg、jpeg、png、gif格式"
            size: 12
            color: Qt.rgba(1, 1, 1, 0.3)
        }

        ComRectButton {
            id: submitButton
            objectName: "submitButton"
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 10
            width: 77
            height: 28
            enabled: !root.waitingResult
            buttonNormalColor: TOOLKIT.STYLE.app_dialog_btn_special
            buttonHoverColor: TOOLKIT.STYLE.app_dialog_btn_hover
            buttonDisabledColor: "#5A5E6A"
            textNormalColor: "white"
            fontSize: 14
            text: "提交"
            onClicked: root.submit()
        }

        // Validation and failure messages.
        Rectangle {
            id: messagePanel
            objectName: "feedbackMessagePanel"
            property alias timeInterval: messageTimer.interval
            property alias text: messageText.text
            function show(text) {
                messageText.text = text;
                visible = true;
                messageTimer.restart();
            }
            anchors.centerIn: parent
            width: 400
            height: 80
            radius: 5
            color: Qt.rgba(0, 0, 0, 0.8)
            visible: false
            z: 50
            Text {
                id: messageText
                anchors.centerIn: parent
                width: parent.width - 20
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WrapAnywhere
                textFormat: Text.PlainText
                font.pixelSize: 16
                color: "white"
            }
            Timer {
                id: messageTimer
                interval: 5000
                onTriggered: messagePanel.visible = false
            }
        }

        UserFeedbackPanel {
            id: successPanel
            objectName: "feedbackSuccessPanel"
            onEmitClose: root.closeDialog()
        }
    }

    // Made when first asked for: the chooser is heavy and most feedback has no pictures.
    Loader {
        id: pictureChooser
        active: false
        function open() {
            active = true;
            item.open();
        }
        sourceComponent: FileDialog {
            title: "相关图片上传"
            selectExisting: true
            selectMultiple: true
            selectFolder: false
            nameFilters: ["图像文件 (*.jpg *.jpeg *.png *.gif)"]
            folder: shortcuts.home
            onAccepted: root.addPictures(fileUrls)
        }
    }

    Connections {
        target: po_server
        ignoreUnknownSignals: true
        function onSigFeedbackInfo(listType) {
            root.applyProblemList(listType);
        }
        function onSigFeedbackResult(strCode, strMsg) {
            if (!root.waitingResult)
                return;
            root.waitingResult = false;
            if (strCode === "0" && strMsg === "success")
                po_server.reqShowPannel();
            else
                root.showMessage("提交失败，请稍后再试");
        }
    }
}
