import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT

// "hh:mm:ss" in three two-digit fields. A value out of range empties its field rather than being
// refused key by key, so the user sees at once that it was not taken.
Rectangle {
    id: root

    property int nHour: 16
    property int nMin: 30
    property int nSec: 54
    property color textColor: "#FFFFFF"
    // The field the step buttons act on: the one that last held the text cursor.
    property Item __current: hourInput
    // The fields below are an inline type, which does not see this file's script import.
    readonly property color __selectionColor: TOOLKIT.STYLE.color_textinput_selection
    readonly property color __selectedTextColor: TOOLKIT.STYLE.color_textinput_selected_text

    width: 132
    height: 30
    radius: 3
    color: "#3A3E4A"
    border.color: "#3A3E4A"
    anchors.verticalCenter: parent ? parent.verticalCenter : undefined

    function pad2(n) {
        return n < 10 ? "0" + n : "" + n;
    }

    function showValue(field, value) {
        if (field.text === "" || parseInt(field.text, 10) !== value)
            field.text = pad2(value);
    }

    onNHourChanged: showValue(hourInput, nHour)
    onNMinChanged: showValue(minInput, nMin)
    onNSecChanged: showValue(secInput, nSec)

    function step(delta) {
        var f = __current;
        var v = f.text === "" ? 0 : parseInt(f.text, 10);
        var next = v + delta;
        if (next < 0 || next > f.topValue)
            return;
        f.text = pad2(next);
    }

    Row {
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        TimeField {
            id: hourInput
            objectName: "hourInput"
            topValue: 23
            initial: root.nHour
            onValueEntered: root.nHour = value
        }
        Text { text: ":"; color: root.textColor; font.pixelSize: 14 }
        TimeField {
            id: minInput
            objectName: "minInput"
            topValue: 59
            initial: root.nMin
            onValueEntered: root.nMin = value
        }
        Text { text: ":"; color: root.textColor; font.pixelSize: 14 }
        TimeField {
            id: secInput
            objectName: "secInput"
            topValue: 59
            initial: root.nSec
            onValueEntered: root.nSec = value
        }
    }

    Image {
        objectName: "upButton"
        width: 16
        height: 12
        anchors.right: parent.right
        anchors.rightMargin: 2
        anchors.top: parent.top
        anchors.topMargin: 2
        source: "qrc:/images/controls/spinup.png"
        MouseArea {
            anchors.fill: parent
            onClicked: root.step(1)
        }
    }
    Image {
        objectName: "downButton"
        width: 16
        height: 12
        anchors.right: parent.right
        anchors.rightMargin: 2
        anchors.top: parent.top
        anchors.topMargin: 16
        source: "qrc:/images/controls/spindown.png"
        MouseArea {
            anchors.fill: parent
            onClicked: root.step(-1)
        }
    }

    component TimeField: TextInput {
        id: field
        property int topValue: 59
        property int initial: 0
        signal valueEntered(int value)

        width: 20
        maximumLength: 2
        font.pixelSize: 14
        color: root.textColor
        selectByMouse: true
        activeFocusOnPress: true
        selectionColor: root.__selectionColor
        selectedTextColor: root.__selectedTextColor
        validator: RegExpValidator { regExp: /\d{0,2}/ }

        Component.onCompleted: text = root.pad2(initial)
        onTextChanged: {
            if (text === "")
                return;
            var v = parseInt(text, 10);
            if (v <= topValue)
                valueEntered(v);
            else
                text = "";
        }
        onActiveFocusChanged: {
            if (activeFocus)
                root.__current = field;
            else if (text === "")
                text = "00";
        }
    }
}
