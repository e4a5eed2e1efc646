import QtQuick 2.5
import "../control"
import "../javascript/ToolKit.js" as TOOLKIT

// The picker's start button.
ComRectButton {
    width: 90
    height: 30
    rectRadius: 4
    text: "开始下载"
    fontSize: 14
    buttonNormalColor: TOOLKIT.STYLE.COLOR_BASE_RED
    buttonDisabledColor: TOOLKIT.STYLE.COLOR_BASE_GRAY_BASE
    textNormalColor: "white"
}
