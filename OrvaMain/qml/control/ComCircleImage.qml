import QtQuick 2.5
import QtGraphicalEffects 1.0

Item {
    id: root
    property string sourceImage: "qrc:/images/usercenter/pc_account_default.png"

    ComBaseImage {
        id: picture
        objectName: "circlePicture"
        anchors.fill: parent
        smooth: true
        visible: false
        source: root.sourceImage === "" ? "qrc:/images/usercenter/pc_account_default.png" : root.sourceImage
    }
    Rectangle {
        id: mask
        anchors.fill: parent
        radius: height / 2
        visible: false
    }
    OpacityMask {
        anchors.fill: parent
        source: picture
        maskSource: mask
    }
}
