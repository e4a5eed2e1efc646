import QtQuick 2.5
import "../../control"

// "Delete all" of a list page; the page asks for confirmation.
ComIconButton {
    width: 80
    height: 24
    text: "删除全部"
    buttonIcon: "images/usercenter/delete_all.png"
    fontSize: 12
    buttonNormalColor: "transparent"
    buttonHoverColor: "#33FFFFFF"
    textNormalColor: "#A0A0A0"
    textHoverColor: "white"
    borderColor: "#505560"
    borderWidth: 1
}
