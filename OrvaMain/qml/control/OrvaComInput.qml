import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT

// A labelled input row: label at the left, the box, an info text at the right and a tip below.
Rectangle {
    id: root

    property alias text: input.text
    property alias tooltip: tip.text
    property alias title: label.text
    property alias info: infoText.text
    property alias echoMode: input.echoMode
    property alias validator: input.validator
    property alias maxlength: input.maximumLength
    property bool isEditMode: true
    property bool isShowBorder: true

    signal emitEditFinished()

    implicitWidth: 280
    implicitHeight: 30
    color: TOOLKIT.STYLE.color_user_textinput_back
    border.width: isShowBorder ? 1 : 0
    border.color: "#505560"

    Text {
        id: label
        objectName: "titleLabel"
        anchors.right: parent.left
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignRight
        text: "原始密码："
        textFormat: Text.PlainText
        font.pixelSize: 12
        font.weight: Font.Light
        font.family: TOOLKIT.OS_STYLE.ORVA_FONT_FAMILY
        color: "white"
    }

    TextInput {
        id: input
        objectName: "input"
        anchors.fill: parent
        anchors.leftMargin: 6
        anchors.rightMargin: 6
        verticalAlignment: TextInput.AlignVCenter
        color: "white"
        font.pixelSize: 14
        font.weight: Font.Light
        font.family: TOOLKIT.OS_STYLE.ORVA_FONT_FAMILY
        clip: true
        selectByMouse: true
        focus: true
        activeFocusOnTab: true
        maximumLength: 20
        enabled: root.isEditMode
        onEditingFinished: root.emitEditFinished()
    }

    Text {
        id: infoText
        objectName: "infoText"
        anchors.left: parent.right
        anchors.leftMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        width: 128
        textFormat: Text.PlainText
        font.pixelSize: 12
        color: "#9DA1A4"
    }

    Text {
        id: tip
        objectName: "tipText"
        anchors.top: parent.bottom
        anchors.topMargin: 6
        anchors.left: input.left
        text: "密码错误"
        textFormat: Text.PlainText
        font.pixelSize: 12
        color: "#9DA1A4"
    }

    // The box inside takes the keys, not the row.
    function focusInput() {
        input.forceActiveFocus();
    }

    // A password has 6 to 20 characters; the tip stays up otherwise.
    function isValidatPwdRule(value) {
        var n = value === null || value === undefined ? 0 : String(value).length;
        tip.visible = !(n >= 6 && n <= 20);
    }

    function isChinese(s) {
        return /^[\u4E00-\u9FA5]*$/.test(String(s));
    }

    // Characters beyond Latin-1 count twice, as they take two columns.
    function getBLen(s) {
        if (s === null || s === undefined)
            return 0;
        var t = String(s);
        var n = 0;
        for (var i = 0; i < t.length; ++i)
            n += t.charCodeAt(i) > 0xFF ? 2 : 1;
        return n;
    }
}
