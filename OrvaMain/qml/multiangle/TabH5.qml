import QtQuick 2.5
import "../javascript/UrlUtil.js" as UrlUtil

// A web-page tab: the service's page at its address, in the program's web view. Only plain web
// addresses load; anything else leaves the tab empty. The user information is handed to the
// web view as a property, never written into the page by script.
Item {
    id: root

    property string url: ""
    property string userInfo: ""
    // The web view's file; tests point it at a stand-in.
    property string webBaseUrl: "qrc:/qml/webpage/WebBase.qml"
    readonly property var view: loader.item

    function initData(data) {
        var address = data && typeof data === "object" ? data.url : "";
        if (!UrlUtil.isWebAddress(address)) {
            if (address !== undefined && address !== "")
                console.log("[PlayerView] web tab refused an address that is not a web address");
            return;
        }
        var component = Qt.createComponent(root.webBaseUrl);
        if (component.status !== Component.Ready) {
            console.log("[PlayerView] no web view:", component.errorString().trim());
            return;
        }
        root.url = address;
        loader.sourceComponent = component;
    }

    Loader {
        id: loader
        anchors.fill: parent
        onLoaded: {
            // The service's page: the view offers its own bridge, which alone carries the user
            // information into the page.
            if ("hasBridge" in item)
                item.hasBridge = true;
            if ("userInfo" in item)
                item.userInfo = Qt.binding(function () { return root.userInfo; });
            item.url = root.url;
        }
    }
}
