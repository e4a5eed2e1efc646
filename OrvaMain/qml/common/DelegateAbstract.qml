import QtQuick 2.5
import QtQuick.Controls 1.4
import "../javascript/ToolKit.js" as TOOLKIT

Item {
    id: root
    implicitWidth: 200
    implicitHeight: 200

    property real backGounRradius: 6
    property alias isHovered: hoverBack.visible
    property alias isPressed: pressBack.visible
    property alias isChecked: checkBack.visible
    property color normalBackColor: TOOLKIT.STYLE.LISTMENU_ITEM_BG
    property color hoverBackColor: TOOLKIT.STYLE.color_app_tree_item_hover
    property color pressedBackColor: TOOLKIT.STYLE.color_app_tree_item_select
    property color checkedBackColor: TOOLKIT.STYLE.LISTMENU_ITEM_BG_SELECT
    default property alias content: contentItem.data
    property Loader dlgLoader: null
    property string itemParentId: ""
    property int itemId: -1
    property int indexNum: -1
    property var modelData: null
    property int scrollMargin: 0
    property int currentSelectedId: -1
    property real __selectOpacity: 0.7
    property bool checked: false
    property ExclusiveGroup exclusiveGroup: null

    signal emitDoubleClick()
    signal emitDetailClick()
    signal emitDeleteClick()
    signal emitPressAndHold()
    signal emitClick()
    signal emitCheckClick()

    onExclusiveGroupChanged: {
        if (exclusiveGroup)
            exclusiveGroup.bindCheckable(root);
    }
    onCheckedChanged: {
        if (checked)
            emitCheckClick();
    }

    Rectangle {
        id: normalBack
        anchors.fill: parent
        anchors.rightMargin: root.scrollMargin
        radius: root.backGounRradius
        color: root.normalBackColor
    }
    Rectangle {
        id: hoverBack
        anchors.fill: normalBack
        radius: root.backGounRradius
        color: root.hoverBackColor
        visible: false
    }
    Rectangle {
        id: pressBack
        anchors.fill: normalBack
        radius: root.backGounRradius
        color: root.pressedBackColor
        visible: mouseArea.pressed
    }
    Rectangle {
        id: checkBack
        anchors.fill: normalBack
        radius: root.backGounRradius
        color: root.checkedBackColor
        opacity: root.__selectOpacity
        visible: root.checked
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        enabled: root.enabled
        onEntered: {
            hoverBack.visible = true;
            root.__selectOpacity = 1;
        }
        onExited: {
            hoverBack.visible = false;
            root.__selectOpacity = 0.7;
        }
        onClicked: root.emitClick()
        onDoubleClicked: {
            root.checked = true;
            root.emitDoubleClick();
        }

        // The content lies inside the mouse area so that its own mouse areas come first.
        Item {
            id: contentItem
            anchors.fill: parent
        }
    }
}
