import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT

FontLoader {
    property int fontsize: TOOLKIT.OS_STYLE.ORVA_FONT_SIZE
    property color fontcolor: TOOLKIT.OS_STYLE.ORVA_FONT_COLOR

    name: TOOLKIT.OS_STYLE.ORVA_FONT_FAMILY
}
