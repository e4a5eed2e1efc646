import QtQuick 2.5

// A finished download whose file is gone.
DialogInfoMessage {
    dialogWidth: 370
    dialogHeight: 180
    dialogHeaderTitle: "提示"
    dialogTitle: "您播放的文件不存在"
    leftButtonName: "确定"
    isShowRightButton: false
    onEmitLeftClick: close()
}
