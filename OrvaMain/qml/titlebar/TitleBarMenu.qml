import QtQuick 2.5
import QtQuick.Window 2.2
import "../javascript/ToolKit.js" as TOOLKIT
import "../control"

// The menu button of the title bar and its list: what a desktop's menu bar holds for the
// program (settings, help, feedback, about, exit), for desktops that show no global menu bar.
// The list drops below the button and closes on a choice or a click beside it.
Item {
    id: root

    // Emitted for "退出": the title bar's own close, which quits the program.
    signal exitChosen()

    readonly property var entries: [
        { "name": "settings", "text": "设置" },
        { "name": "help", "text": "帮助" },
        { "name": "feedback", "text": "意见反馈" },
        { "name": "about", "text": "关于" },
        { "name": "exit", "text": "退出" }
    ]
    // The page's root item: the list lies over the whole page, not inside the bar.
    readonly property Item page: {
        var content = root.Window.window ? root.Window.window.contentItem : null;
        var item = root;
        while (item.parent && item.parent !== content)
            item = item.parent;
        return item;
    }

    function toggle() {
        if (list.visible) {
            list.visible = false;
            return;
        }
        // Under the button's right end, wherever the window's width has put it.
        var corner = root.mapToItem(list.parent, root.width, root.height + 8);
        list.x = corner.x - list.width;
        list.y = corner.y;
        list.visible = true;
    }
    function choose(name) {
        list.visible = false;
        switch (name) {
        case "settings": cm_server.reqMenuShowSystemSettingDialog(); break;
        case "help": cm_server.reqOpenOrvaHelpPage(); break;
        case "feedback": cm_server.reqOpenOrvaReportPage(); break;
        case "about": cm_server.reqMenuShowSystemAboutDialog(); break;
        case "exit": root.exitChosen(); break;
        }
    }

    width: 21
    height: 21

    ComIcon {
        objectName: "titleBarMenuButton"
        anchors.centerIn: parent
        useAwesomeFont: true
        // fa-bars
        text: "\uf0c9"
        font.pixelSize: 18
        color: button.containsMouse || list.visible ? "#FFFFFF" : "#9DA1A4"
    }
    MouseArea {
        id: button
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.toggle()
    }
    ComToolTip {
        showtip: "菜单"
        tipPos: TOOLKIT.ENUM.TOOLTIP_LEFT_DOWN
        visible: button.containsMouse && !list.visible
    }

    // A click anywhere else in the window closes the list, as a menu's does.
    MouseArea {
        objectName: "titleBarMenuDismiss"
        parent: root.page
        anchors.fill: parent
        visible: list.visible
        z: 9998
        onPressed: list.visible = false
    }
    Rectangle {
        id: list
        objectName: "titleBarMenuList"
        parent: root.page
        visible: false
        z: 9999
        width: 120
        height: column.height + 2
        color: "#2C2E36"
        border.color: "#373941"

        Column {
            id: column
            x: 1
            y: 1
            Repeater {
                model: root.entries
                Rectangle {
                    objectName: "titleBarMenu_" + modelData.name
                    width: list.width - 2
                    height: 36
                    color: entryArea.containsMouse ? "#373941" : "transparent"
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        x: 20
                        text: modelData.text
                        textFormat: Text.PlainText
                        font.pixelSize: 14
                        color: entryArea.containsMouse ? "#FFFFFF" : "#9DA1A4"
                    }
                    MouseArea {
                        id: entryArea
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: root.choose(modelData.name)
                    }
                }
            }
        }
    }
}
