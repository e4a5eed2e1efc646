import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT

Rectangle {
    id: root
    property string showtip: ""
    property int tipPos: -1
    property int nCount: 0

    height: 20
    width: showtip === "" ? 0 : tipText.contentWidth + 6
    border.width: 1
    border.color: TOOLKIT.OS_STYLE.TOOLTIP_BORDER_COLOR
    color: TOOLKIT.OS_STYLE.TOOLTIP_BACKFROUND_COLOR
    visible: false
    z: 999

    Text {
        id: tipText
        anchors.centerIn: parent
        text: root.showtip
        textFormat: Text.PlainText
        font.pixelSize: 12
        color: TOOLKIT.OS_STYLE.TOOLTIP_TEXT_COLOR
    }

    // The tip is a child of the item it explains, so it is placed in that item's own
    // coordinates: beside the item wherever the item itself sits.
    onTipPosChanged: {
        var p = root.parent;
        if (!p)
            return;
        switch (tipPos) {
        case TOOLKIT.ENUM.TOOLTIP_RIGHT_DOWN:
            x = p.width - 5;
            y = p.height + 5;
            break;
        case TOOLKIT.ENUM.TOOLTIP_RIGHT_UP:
            x = p.width - 5;
            y = -5;
            break;
        case TOOLKIT.ENUM.TOOLTIP_LEFT_UP:
            x = -p.width + 5;
            y = -5;
            break;
        case TOOLKIT.ENUM.TOOLTIP_LEFT_DOWN:
            x = -p.width + 5;
            y = p.height + 5;
            break;
        }
    }

    // Users show the tip by making it visible.
    function showTip() {
    }
    function hideTip() {
    }
}
