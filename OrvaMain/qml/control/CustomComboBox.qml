import QtQuick 2.5
import "../common"

// A field with a drop-down list of "fieldName" rows. Every change of the field's text is
// announced, and so is every click on a row, even one that leaves the text as it was.
Rectangle {
    id: root

    property color textNormalColor: "#404040"
    property color textSelectionbkColor: "#019BE5"
    property color textSelectedColor: "white"
    property color comboBoxBorderColor: "#C7DAE7"
    property string textFont: textLoader.name
    property alias validator: field.validator
    property alias value: field.text
    property var comboBoxModel: null
    property bool isshowScrollBar: true
    property alias isExtend: dropDown.visible

    signal selected(var strName)

    width: 80
    height: 180
    color: "transparent"
    z: 100

    FontTextLoader { id: textLoader }

    function showFirstRow() {
        if (field.text === "" && comboBoxModel && comboBoxModel.count > 0)
            field.text = comboBoxModel.get(0).fieldName;
    }
    Component.onCompleted: showFirstRow()
    onComboBoxModelChanged: showFirstRow()

    LineEditEx {
        id: field
        objectName: "comboField"
        width: parent.width
        height: 20
        borderColor: root.comboBoxBorderColor
        fontColor: root.textNormalColor
        font.family: root.textFont
        onTextChanged: root.selected(text)

        Image {
            id: arrow
            objectName: "comboArrow"
            width: 16
            height: 20
            anchors.right: parent.right
            source: arrowArea.containsMouse || arrowArea.pressed
                    ? "qrc:/images/controls/dl_combo_hor.png" : "qrc:/images/controls/dl_combo_nor.png"
            MouseArea {
                id: arrowArea
                anchors.fill: parent
                hoverEnabled: true
                onClicked: dropDown.visible = !dropDown.visible
            }
        }
    }

    Rectangle {
        id: dropDown
        objectName: "comboDropDown"
        anchors.top: field.bottom
        width: parent.width
        height: parent.height - field.height
        border.width: 1
        border.color: root.comboBoxBorderColor
        color: root.textSelectedColor
        visible: false

        ComScrollView {
            anchors.fill: parent
            anchors.margins: 1
            scrollbarwidth: root.isshowScrollBar ? 13 : 0

            ListView {
                id: list
                objectName: "comboList"
                model: root.comboBoxModel
                delegate: Rectangle {
                    objectName: "comboRow_" + index
                    width: list.width
                    height: 20
                    color: rowArea.containsMouse ? root.textSelectionbkColor : root.textSelectedColor
                    Text {
                        anchors.left: parent.left
                        anchors.leftMargin: 3
                        anchors.verticalCenter: parent.verticalCenter
                        text: fieldName
                        textFormat: Text.PlainText
                        font.family: root.textFont
                        color: rowArea.containsMouse ? root.textSelectedColor : root.textNormalColor
                    }
                    MouseArea {
                        id: rowArea
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: {
                            field.text = fieldName;
                            root.selected(fieldName);
                            dropDown.visible = false;
                        }
                    }
                }
            }
        }
    }
}
