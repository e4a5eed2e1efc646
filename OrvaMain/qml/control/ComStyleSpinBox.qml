import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4

SpinBoxStyle {
    id: style

    property int styleWidth: 46
    property int styleHeight: 20

    background: Rectangle {
        implicitWidth: style.styleWidth
        implicitHeight: style.styleHeight
        border.color: "gray"
        radius: 2
    }
    incrementControl: Item {
        implicitWidth: 16
        Image {
            anchors.centerIn: parent
            anchors.verticalCenterOffset: 1
            rotation: 180
            source: "qrc:/images/controls/dl_combo_hor.png"
            opacity: !control.enabled ? 0.5 : (styleData.upPressed ? 1 : 0.6)
        }
    }
    decrementControl: Item {
        implicitWidth: 16
        Image {
            anchors.centerIn: parent
            anchors.verticalCenterOffset: -2
            source: "qrc:/images/controls/dl_combo_hor.png"
            opacity: !control.enabled ? 0.5 : (styleData.downPressed ? 1 : 0.6)
        }
    }
}
