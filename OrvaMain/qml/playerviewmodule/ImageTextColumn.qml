import QtQuick 2.5

// A heading over a list of poster entries, as tall as its entries; the tab source scrolls it.
Column {
    id: root

    property string heading: ""
    property var items: []
    property int currentIndex: -1
    property string itemName: "item"
    // Maps an entry to {imageUrl, title, duration, vipFlag}.
    property var describe: function (entry) {
        return { "imageUrl": entry.image, "title": entry.title, "duration": entry.length, "vipFlag": entry.vip_flag };
    }

    signal itemClicked(int index)

    // The entry with that guid becomes current (none when no entry has it).
    function markPlaying(id) {
        root.currentIndex = -1;
        for (var i = 0; i < root.items.length; ++i) {
            if (root.items[i].guid === id) {
                root.currentIndex = i;
                return true;
            }
        }
        return false;
    }

    spacing: 10
    visible: items.length > 0

    Text {
        objectName: root.itemName + "Heading"
        textFormat: Text.PlainText
        font.pixelSize: 15
        color: "white"
        text: root.heading
    }
    ListView {
        objectName: root.itemName + "List"
        width: 264
        height: root.items.length * (72 + 8)
        spacing: 8
        interactive: false
        model: root.items
        delegate: DelegateImageTextItem {
            readonly property var shown: root.describe(modelData)
            objectName: root.itemName + index
            imageUrl: typeof shown.imageUrl === "string" ? shown.imageUrl : ""
            title: shown.title === undefined || shown.title === null ? "" : String(shown.title)
            duration: shown.duration === undefined || shown.duration === null ? "" : String(shown.duration)
            vipFlag: shown.vipFlag === undefined ? "" : shown.vipFlag
            bPlaying: index === root.currentIndex
            onSigClicked: root.itemClicked(index)
        }
    }
}
