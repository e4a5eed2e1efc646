import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT

// The banner over the lower edge of the picture.
OrvaADBase {
    id: root

    readonly property string baseAddress: "https://adbanner.invalid/"

    width: TOOLKIT.STYLE.AD_BANNER_WIDTH
    height: TOOLKIT.STYLE.AD_BANNER_HEIGHT
    adType: TOOLKIT.ENUM.AD_BANNER

    Component.onCompleted: loadHtml(media_server.bannerData, baseAddress)
    onVisibleChanged: {
        if (visible)
            loadHtml(media_server.getBannerData(), baseAddress);
    }
}
