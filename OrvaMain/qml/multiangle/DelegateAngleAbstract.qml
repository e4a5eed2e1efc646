import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT

// A multi-angle item with a rounded body that grows a little under the pointer.
DelegateAngleBase {
    id: root

    normalColor: "#282B33"
    hoverColor: "#282B33"
    background.radius: TOOLKIT.STYLE.PLAYER_ALL_ITEM_RADIUS
    scale: hovered ? 1.05 : 1.0

    Behavior on scale {
        SpringAnimation { spring: 2; damping: 0.2 }
    }
}
