import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT
import "../common"

// A read-only date field ("yyyy-MM-dd") with a drop-down calendar.
Rectangle {
    id: root

    property color textNormalColor: "#404040"
    property color textSelectionbkColor: TOOLKIT.STYLE.color_textinput_selection
    property color textSelectedColor: TOOLKIT.STYLE.color_textinput_selected_text
    property color comboBoxBorderColor: "#C7DAE7"
    property string textFont: textLoader.name
    property alias validator: field.validator
    property alias value: field.text
    property var comboBoxModel: null
    property bool isshowScrollBar: true
    property alias isExtend: dropDown.visible
    property bool isEnabled: true

    signal selected(var strName)

    color: "#3A3E4A"
    z: 100

    FontTextLoader { id: textLoader }

    function fieldDate() {
        var p = field.text.split("-");
        if (p.length !== 3)
            return new Date();
        var d = new Date(parseInt(p[0], 10), parseInt(p[1], 10) - 1, parseInt(p[2], 10));
        return isNaN(d.getTime()) ? new Date() : d;
    }

    LineEditEx {
        id: field
        objectName: "dateField"
        width: parent.width - 16
        height: parent.height
        readOnly: true
        font.family: root.textFont
        onTextChanged: root.selected(text)
    }

    Image {
        objectName: "dateArrow"
        width: 16
        height: 20
        anchors.right: parent.right
        anchors.rightMargin: 1
        anchors.verticalCenter: parent.verticalCenter
        source: root.isEnabled && (arrowArea.containsMouse || arrowArea.pressed)
                ? "qrc:/images/controls/dl_combo_hor.png" : "qrc:/images/controls/dl_combo_nor.png"
        MouseArea {
            id: arrowArea
            anchors.fill: parent
            hoverEnabled: true
            onClicked: {
                if (root.isEnabled)
                    dropDown.visible = !dropDown.visible;
            }
        }
    }

    Rectangle {
        id: dropDown
        objectName: "dateDropDown"
        anchors.top: field.bottom
        width: 182
        height: 202
        visible: false
        onVisibleChanged: calendar.selectedDate = root.fieldDate()

        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            onExited: dropDown.visible = false

            OrvaCalendar {
                id: calendar
                objectName: "dateCalendar"
                anchors.fill: parent
                anchors.margins: 1
                month: {
                    var p = field.text.split("-");
                    if (p.length === 3)
                        return p[1];
                    var m = new Date().getMonth() + 1;
                    return m < 10 ? "0" + m : "" + m;
                }
                onClicked: {
                    field.text = Qt.formatDate(date, "yyyy-MM-dd");
                    dropDown.visible = false;
                }
            }
        }
    }
}
