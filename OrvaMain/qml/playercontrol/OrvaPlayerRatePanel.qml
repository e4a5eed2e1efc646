import QtQuick 2.5

// The bitrate choice, from the list the player manager gives the media model.
Rectangle {
    id: root

    property bool loggedIn: false

    signal startChangeRate(string label)
    signal loginNeeded()

    function entries() {
        var list = [];
        try {
            list = JSON.parse(media_server.mediaListBitrates || "[]");
        } catch (e) {
            list = [];
        }
        return Array.isArray(list) ? list : [];
    }
    function isCurrent(label) {
        var current = media_server.mediaCurrentBitrate;
        return current !== "" && String(label).indexOf(current) >= 0;
    }
    function open() {
        loggedIn = uc_server.reqIsLoad();
        var list = entries();
        model.clear();
        for (var i = 0; i < list.length; ++i) {
            var item = list[i] || {};
            var label = item.btTitle !== undefined ? String(item.btTitle) : "";
            var bit = item.bit !== undefined ? String(item.bit) : "";
            model.append({ "label": label, "bit": bit, "needsLogin": media_server.bLoginBitrate(bit) });
        }
        visible = true;
    }
    function close() {
        visible = false;
    }
    function choose(label, bit, needsLogin) {
        if (isCurrent(label))
            return;
        // Said, since otherwise nothing tells why the viewer's click left the quality as it was.
        if (!cm_server.isInPopPannel()) {
            console.log("[PlayerBar] quality click ignored: the pointer is not in a pop-up panel");
            return;
        }
        if (media_server.mediaType === 0)
            media_server.setLastLiveBitrate(bit);
        else if (media_server.mediaType === 2)
            media_server.setLastVodBitrate(bit);
        if (!uc_server.reqIsLoad() && needsLogin) {
            cm_server.setIsMiniMode(false);
            close();
            loginNeeded();
            return;
        }
        startChangeRate(label);
        pc_server.reqChangeBitrate(label);
        close();
    }

    objectName: "ratePanel"
    width: 104
    height: model.count > 0 ? model.count * 30 + 20 : 0
    color: model.count > 0 ? "#2B2C2E" : "transparent"
    radius: 4
    visible: false

    ListModel { id: model }

    Connections {
        target: cm_server
        function onIsResetFocusChanged() {
            if (root.visible)
                console.log("[PlayerBar] quality panel closed by a press outside the pop-up panels");
            root.close();
        }
    }
    // The entries lie inside: the pointer on one of them is still in the panel, and hover
    // reaches only the items under it and their parents.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onExited: root.close()
        Column {
            anchors.centerIn: parent
            Repeater {
                model: model
                OrvaPlayerBarButton {
                    objectName: "rateEntry" + index
                    width: root.width
                    height: 30
                    text: label
                    // Bound, not read at opening: the bitrate in use may change while the
                    // panel is open (the play settles on its variant just after it starts).
                    checked: root.isCurrent(label)
                    onEntered: cm_server.setInPopPannel(true)
                    onExited: cm_server.setInPopPannel(false)
                    onClicked: root.choose(label, bit, needsLogin)
                    Image {
                        objectName: "loginBadge"
                        anchors.right: parent.right
                        anchors.top: parent.top
                        width: 38
                        height: 14
                        source: "qrc:/images/usercenter/bitrate_login.png"
                        visible: needsLogin && !root.loggedIn
                    }
                }
            }
        }
    }
}
