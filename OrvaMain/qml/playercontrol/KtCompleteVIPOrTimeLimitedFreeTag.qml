import QtQuick 2.5
import OrvaComModel 1.0

// The charge tag of an EPG item.
Image {
    id: root

    property int chargeType: OrvaComModel.Free
    readonly property string tagText: {
        switch (chargeType) {
        case OrvaComModel.VIP: return "VIP";
        case OrvaComModel.TimeLimitedFree: return "限免";
        case OrvaComModel.SingleCharge: return "付费";
        default: return "";
        }
    }

    objectName: "chargeTag"
    width: 30
    height: 16
    source: "qrc:/images/player/highdefinition_viptag_icon.png"

    Text {
        objectName: "chargeTagText"
        anchors.centerIn: parent
        text: root.tagText
        textFormat: Text.PlainText
        color: "#FFFFFF"
        font.pixelSize: 10
    }
}
