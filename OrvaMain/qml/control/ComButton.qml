import QtQuick 2.5
import QtQuick.Controls 1.4
import "../javascript/ToolKit.js" as TOOLKIT

// A button of three stacked layers (normal, hover, selected) that keeps a checked state of its
// own and can join an exclusive group.
Item {
    id: root

    property int mouseAreaExpand: 0
    property int itemMargins: 0
    property alias tooltip: title.tooltip
    property int tipPos: TOOLKIT.ENUM.TOOLTIP_RIGHT_DOWN
    property alias isMouseContain: mouseArea.containsMouse
    property alias normalImage: normalImg.source
    property alias hoverImage: hoverImg.source
    property alias selectImage: selectImg.source
    property alias normalColor: normalLayer.color
    property alias hoverColor: hoverLayer.color
    property alias selectColor: selectLayer.color
    property bool isShowBackgroud: false
    property int backgroudBorderWidth: 0
    property color borderNormalColor: "#7198b0"
    property color borderHoverColor: TOOLKIT.STYLE.color_app_bt_normal
    property color borderSelectColor: TOOLKIT.STYLE.color_app_bt_normal
    property color backgroudBorderColor: TOOLKIT.STYLE.color_app_bt_normal
    property alias titleText: title.text
    property alias titleSize: title.size
    property alias titleFont: title.fontdefine
    property alias contentLength: title.contentWidth
    property color titleNormalColor: TOOLKIT.STYLE.color_app_bt_normal
    property color titleHoverColor: TOOLKIT.STYLE.color_app_bt_hover
    property color titleSelectColor: TOOLKIT.STYLE.color_app_bt_select
    property int radius: 0
    property bool txtCenter: true
    property int leftIconWidth: 0
    property bool fontbold: false
    property bool isClickButton: false
    property bool isAsynCheckMode: false
    property bool checked: false
    property ExclusiveGroup exclusiveGroup: null

    signal emitClicked()
    signal emitDoubleClicked()
    signal clicked()
    signal entered()
    signal exited()

    implicitWidth: normalImg.implicitWidth
    implicitHeight: normalImg.implicitHeight

    onExclusiveGroupChanged: {
        if (exclusiveGroup)
            exclusiveGroup.bindCheckable(root);
    }
    onCheckedChanged: {
        if (checked)
            title.color = titleSelectColor;
        else
            title.color = mouseArea.containsMouse ? titleHoverColor : titleNormalColor;
    }

    function textLength() {
        return measure.contentWidth;
    }

    Item {
        anchors.fill: parent
        anchors.margins: root.itemMargins

        Rectangle {
            id: normalLayer
            objectName: "normalLayer"
            anchors.fill: parent
            radius: root.radius
            color: TOOLKIT.STYLE.color_app_mainActivegroud
            border.width: root.backgroudBorderWidth
            border.color: root.borderNormalColor
            opacity: normalImg.opacity
            visible: root.isShowBackgroud
        }
        Image {
            id: normalImg
            objectName: "normalImage"
            anchors.centerIn: parent
            antialiasing: true
            smooth: true
            opacity: root.checked ? 0 : 1
        }
        Rectangle {
            id: hoverLayer
            objectName: "hoverLayer"
            anchors.fill: parent
            radius: root.radius
            color: TOOLKIT.STYLE.color_app_mainforegroud
            border.width: root.backgroudBorderWidth
            border.color: root.borderHoverColor
            opacity: hoverImg.opacity
            visible: root.isShowBackgroud
        }
        Image {
            id: hoverImg
            objectName: "hoverImage"
            anchors.centerIn: parent
            antialiasing: true
            smooth: true
            opacity: 0
        }
        Rectangle {
            id: selectLayer
            objectName: "selectLayer"
            anchors.fill: parent
            radius: root.radius
            color: TOOLKIT.STYLE.color_app_mainforegroud
            border.width: root.backgroudBorderWidth
            border.color: root.borderSelectColor
            opacity: selectImg.opacity
            visible: root.isShowBackgroud
        }
        Image {
            id: selectImg
            objectName: "selectImage"
            anchors.centerIn: parent
            antialiasing: true
            smooth: true
            opacity: root.checked ? 1 : 0
        }
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        anchors.topMargin: root.mouseAreaExpand
        anchors.bottomMargin: root.mouseAreaExpand
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor

        onEntered: {
            hoverImg.opacity = 1;
            root.entered();
            title.color = root.titleHoverColor;
        }
        onExited: {
            hoverImg.opacity = 0;
            root.exited();
            title.color = root.checked ? root.titleSelectColor : root.titleNormalColor;
        }
        onPressed: {
            if (!root.isAsynCheckMode)
                root.checked = true;
        }
        // A release counts wherever it happens; a click only inside.
        onReleased: {
            if (root.isClickButton)
                root.checked = false;
            root.emitClicked();
        }
        onClicked: root.clicked()
        onDoubleClicked: root.emitDoubleClicked()

        ComText {
            id: title
            objectName: "title"
            isMouseEnable: false
            anchors.verticalCenter: parent.verticalCenter
            x: root.txtCenter ? 0 : root.leftIconWidth
            width: root.txtCenter ? parent.width : parent.width - root.leftIconWidth
            horizontalAlignment: root.txtCenter ? Text.AlignHCenter : Text.AlignLeft
            elide: Text.ElideRight
            font.bold: root.fontbold
            color: root.titleNormalColor
        }
    }

    ComText {
        id: measure
        isMouseEnable: false
        visible: false
        text: title.text
        size: title.size
        elide: Text.ElideNone
    }
}
