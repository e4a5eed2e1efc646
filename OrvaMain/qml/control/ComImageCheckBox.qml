import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import "../javascript/ToolKit.js" as TOOLKIT

CheckBox {
    id: root

    property color color: TOOLKIT.STYLE.COLOR_BASE_WHITE
    property int size: 14
    property string checkedImage: "qrc:/images/controls/checked_highlight.png"
    property string uncheckedImage: "qrc:/images/controls/checked_normal.png"

    activeFocusOnPress: true

    style: CheckBoxStyle {
        label: Text {
            text: control.text
            textFormat: Text.PlainText
            color: root.color
            font.pixelSize: root.size
            font.family: TOOLKIT.OS_STYLE.ORVA_FONT_FAMILY
        }
        indicator: Image {
            objectName: "checkImage"
            width: 20
            height: 20
            source: control.checked ? root.checkedImage : root.uncheckedImage
        }
    }
}
