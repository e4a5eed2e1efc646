import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT

// The newer dialog header: taller, always underlined, the title reaching the right edge.
DialogHeaderBase {
    width: parent ? parent.width : 0
    height: TOOLKIT.STYLE.app_dialog_header_new_height
    __newStyle: true
}
