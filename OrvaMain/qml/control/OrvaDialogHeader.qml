import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT

// The dialog header: one pixel in from the dialog's edges, bottom line off unless asked for.
DialogHeaderBase {
    x: 1
    width: parent ? parent.width - 2 : 0
    height: TOOLKIT.STYLE.app_dialog_header_height
}
