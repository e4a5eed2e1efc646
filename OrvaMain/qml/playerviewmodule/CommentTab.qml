import QtQuick 2.5

// The comment tab: the live-comment view for an item, made the first time the tab shows.
// Until the comment module is part of the program the tab stays empty with one log line.
Item {
    id: root

    property string strItemId: ""
    property url viewUrl: "qrc:/qml/chatview/OrvaChatView.qml"
    readonly property var view: loader.item
    property bool __tried: false

    Loader {
        id: loader
        anchors.fill: parent
        onLoaded: item.strItemId = Qt.binding(function () { return root.strItemId; })
    }
    onVisibleChanged: {
        if (!visible || root.__tried)
            return;
        root.__tried = true;
        var component = Qt.createComponent(root.viewUrl);
        if (component.status === Component.Ready)
            loader.sourceComponent = component;
        else
            console.log("[PlayerView] no comment view:", component.errorString().trim());
    }
}
