import QtQuick 2.5
import QtQuick.Window 2.2
import "../javascript/ToolKit.js" as TOOLKIT
import "../control"

// The pop-up advert: a frameless window on top, in the lower right corner of the screen the
// model measures.
Window {
    id: root

    readonly property string baseAddress: "https://adpop.invalid/"
    readonly property alias advert: content

    flags: Qt.FramelessWindowHint | Qt.Tool | Qt.WindowStaysOnTopHint
    width: TOOLKIT.STYLE.AD_POP_WIDTH
    height: TOOLKIT.STYLE.AD_POP_HEIGHT
    color: TOOLKIT.OS_STYLE.MAIN_BORDER_COLOR
    x: pa_server.getScreenWidth() - TOOLKIT.STYLE.AD_POP_WIDTH
    y: pa_server.getScreenHeight() - TOOLKIT.STYLE.AD_POP_HEIGHT

    OrvaDialogHeader {
        id: header
        objectName: "advertPopHeader"
        height: TOOLKIT.STYLE.AD_POP_TITLEBAR_HEIGHT
        isShowLogo: true
        onEmitClose: {
            pa_server.closeAdvert(TOOLKIT.ENUM.AD_POP);
            root.close();
        }
    }

    OrvaADBase {
        id: content
        anchors.top: header.bottom
        width: TOOLKIT.STYLE.AD_POP_WIDTH_WEBVIEW
        height: TOOLKIT.STYLE.AD_POP_HEIGHT_WEBVIEW
        showCloseBtn: false
        adType: TOOLKIT.ENUM.AD_POP
        Component.onCompleted: {
            loadHtml(media_server.getPopData(), root.baseAddress);
            root.show();
            pa_server.showAdvert(TOOLKIT.ENUM.AD_POP);
        }
    }

    onVisibleChanged: {
        if (visible)
            content.loadHtml(media_server.getPopData(), baseAddress);
    }
}
