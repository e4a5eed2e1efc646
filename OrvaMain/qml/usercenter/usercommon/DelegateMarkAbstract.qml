import QtQuick 2.5
import "../../common"

// The card under every user-center list item: rounded, with a faint white wash that brightens
// while the pointer is over it.
DelegateAbstract {
    id: root

    width: 183
    height: 173
    backGounRradius: 4
    normalBackColor: Qt.rgba(1, 1, 1, 0.04)
    hoverBackColor: Qt.rgba(1, 1, 1, 0.10)
    pressedBackColor: Qt.rgba(1, 1, 1, 0.10)
    checkedBackColor: "transparent"
}
