import QtQuick 2.5
import "../control"
import "../javascript/ToolKit.js" as TOOLKIT
import "../javascript/UrlUtil.js" as URLUTIL

// Changes the nickname and the picture. The picture sent is either the unchanged address or the
// cropped file; the service reviews a change before it shows, so the page keeps no new values.
OrvaDialog {
    id: root

    property string userId: ""
    property string userNickName: ""
    property string userLogoUrl: ""
    property bool isLogoModify: false
    property string realSource: ""
    property bool isEditing: false
    readonly property string nickNameMessage: nickField.tooltip
    readonly property alias logoDialog: logoDialog
    property bool __messageIsOk: false
    // The cropped file as an address; only it and web addresses are drawn.
    property string __croppedUrl: ""
    readonly property int __normalHeight: 330

    function shownPicture() {
        if (logoDialog.active)
            return "";
        if (realSource !== "" && realSource === __croppedUrl)
            return realSource;
        return URLUTIL.isWebAddress(realSource) ? realSource : "";
    }
    function checkNickName() {
        var length = nickField.getBLen(nickField.text);
        if (length === 0)
            nickField.tooltip = "昵称不能为空";
        else if (length < 4)
            nickField.tooltip = "输入内容过短，请继续输入";
        else if (length > 20)
            nickField.tooltip = "输入内容过长，不能再输入";
        else
            nickField.tooltip = "";
    }
    function updateSubmit() {
        footer.m_leftBtn.enabled = root.isLogoModify || nickField.text !== root.userNickName;
    }
    function setEditing(editing) {
        root.isEditing = editing;
        if (editing)
            nickField.focusInput();
    }
    function showMessage(text, ok) {
        __messageIsOk = ok;
        messageBox.dialogTitle = text;
        messageBox.leftButtonName = ok ? "确定" : "关闭";
        messageBox.open();
    }
    function changeLogo() {
        root.dialogHeight = logoDialog.dialogHeight + 40;
        logoDialog.open();
    }
    function submit() {
        footer.enabled = false;
        if (nickField.text === root.userNickName && root.realSource === root.userLogoUrl) {
            root.close();
            return;
        }
        if (root.nickNameMessage === "") {
            uc_server.reqUserDataChangeInfo(root.userId, nickField.text, root.realSource);
            return;
        }
        root.showMessage(root.nickNameMessage, false);
    }

    dialogWidth: 460
    dialogHeight: __normalHeight

    onOpening: {
        messageBox.close();
        footer.enabled = true;
        root.isLogoModify = false;
        root.isEditing = false;
        root.__croppedUrl = "";
        root.dialogHeight = root.__normalHeight;
        nickField.text = root.userNickName;
        root.realSource = root.userLogoUrl;
        checkNickName();
        updateSubmit();
    }
    onClosing: {
        messageBox.close();
        logoDialog.close();
    }
    onIsLogoModifyChanged: updateSubmit()

    Item {
        id: page
        width: root.dialogWidth
        height: root.dialogHeight

        OrvaDialogNewHeader {
            id: header
            headerTitle: "修改信息"
            onEmitClose: root.close()
        }
        Column {
            id: body
            visible: !logoDialog.active
            anchors.top: header.bottom
            anchors.topMargin: 20
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 14

            ComCircleImage {
                id: picture
                objectName: "profilePicture"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 90
                height: 90
                sourceImage: root.shownPicture()
            }
            ComText {
                objectName: "changeLogoLink"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "修改头像 >"
                size: 12
                color: "#5AA8FF"
                cursorShape: Qt.PointingHandCursor
                onEmitClick: root.changeLogo()
            }
            Item {
                width: 380
                height: 56
                OrvaComInput {
                    id: nickField
                    objectName: "nickNameField"
                    x: 60
                    width: 200
                    title: "昵称:"
                    tooltip: ""
                    maxlength: 24
                    validator: RegExpValidator { regExp: /^[\w\u4e00-\u9fa5]+$/ }
                    isEditMode: root.isEditing
                    isShowBorder: root.isEditing
                    color: root.isEditing ? TOOLKIT.STYLE.color_user_textinput_back : "transparent"
                    info: root.isEditing ? "请输入4-20个字符" : ""
                    onTextChanged: {
                        root.checkNickName();
                        root.updateSubmit();
                    }
                }
                ComText {
                    objectName: "editNickNameLink"
                    visible: !root.isEditing
                    anchors.left: nickField.right
                    anchors.leftMargin: 8
                    anchors.verticalCenter: nickField.verticalCenter
                    text: "修改昵称 >"
                    size: 12
                    color: "#5AA8FF"
                    cursorShape: Qt.PointingHandCursor
                    onEmitClick: root.setEditing(true)
                }
            }
        }
        OrvaDialogNewFooter {
            id: footer
            visible: !logoDialog.active
            anchors.bottom: parent.bottom
            leftButtonTitle: "提    交"
            rightButtonIsShow: false
            __row.anchors.horizontalCenterOffset: 0
            onEmitLeftButtonClick: root.submit()
        }

        DialogModifyUserLogo {
            id: logoDialog
            objectName: "logoDialog"
            z: 20
            dim: false
            onEmitChangeLogoOK: root.isLogoModify = true
            onClosing: root.dialogHeight = root.__normalHeight
        }
        DialogInfoMessage {
            id: messageBox
            objectName: "profileMessageBox"
            z: 30
            isInfoDialog: true
            isShowRightButton: false
            dialogHeaderTitle: "修改信息"
            onEmitLeftClick: {
                messageBox.close();
                if (root.__messageIsOk)
                    root.close();
            }
            onClosing: footer.enabled = true
        }
    }

    Connections {
        target: uc_server
        ignoreUnknownSignals: true
        function onSigUserDataChangeInfo(errMsgStr, errTypeStr, userId, userNickName, logoLocalUrl) {
            if (!root.active)
                return;
            if (errTypeStr === "1") {
                root.isEditing = false;
                root.showMessage(errMsgStr, true);
            } else {
                root.setEditing(true);
                root.showMessage(errMsgStr, false);
            }
        }
        // Only a crop this dialog's picture dialog asked for.
        function onSigUserDataCropLogo(logoImage) {
            if (!logoDialog.active || !logoImage)
                return;
            root.__croppedUrl = URLUTIL.fileUrl(logoImage);
            root.realSource = root.__croppedUrl;
            logoDialog.close();
        }
    }
}
