import QtQuick 2.5
import "../common"

TextEditEx {
    __drawBackground: false
    __showArrowImages: false
    __spaceKeyRule: false
    textColor: textFont.fontcolor
    font.family: textFont.name
    font.pixelSize: textFont.fontsize

    FontTextLoader { id: textFont }
}
