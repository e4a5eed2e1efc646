import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import "../javascript/ToolKit.js" as TOOLKIT
import "../common"

// One fixed look for every single-line field; the five properties are kept for the pages that
// set them.
TextField {
    property color fontColor: "#FFFFFF"
    property color borderColor: "#3A3E4A"
    property int editRadius: 3
    property int editWidth: 260
    property int editHeight: 28

    font.family: textFont.name

    FontTextLoader { id: textFont }

    style: TextFieldStyle {
        textColor: "#FFFFFF"
        selectionColor: TOOLKIT.STYLE.color_textinput_selection
        selectedTextColor: TOOLKIT.STYLE.color_textinput_selected_text
        background: Rectangle {
            color: "#3A3E4A"
            border.width: 1
            border.color: "#3A3E4A"
            radius: 3
        }
    }
}
