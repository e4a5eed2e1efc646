import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT

// The corner advert over the picture.
OrvaADBase {
    id: root

    readonly property string baseAddress: "https://adcorner.invalid/"

    width: TOOLKIT.STYLE.AD_CORNER_WIDTH
    height: TOOLKIT.STYLE.AD_CORNER_HEIGHT
    adType: TOOLKIT.ENUM.AD_CORNER

    Component.onCompleted: loadHtml(media_server.getCornerData(), baseAddress)
    onVisibleChanged: {
        if (visible)
            loadHtml(media_server.getCornerData(), baseAddress);
    }
}
