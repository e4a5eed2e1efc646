import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import "../common"

ComboBox {
    id: root

    property color textNormalColor: "#6198B6"
    property color textSelectionbkColor: "#019BE5"
    property color textSelectedColor: "white"
    property string textFont: textLoader.name

    FontTextLoader { id: textLoader }

    style: ComboBoxStyle {
        textColor: root.textNormalColor
        selectionColor: root.textSelectionbkColor
        selectedTextColor: root.textSelectedColor
        font.family: root.textFont
        dropDownButtonWidth: 10
    }
}
