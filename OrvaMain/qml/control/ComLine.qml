import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT

Rectangle {
    color: TOOLKIT.OS_STYLE.MAIN_BORDER_COLOR
}
