import QtQuick 2.5

// The video library's scroll bar: a rounded handle and no arrows.
ScrollViewStyleNoraml {
    id: style
    backGroundColor: "#E4E4E4"
    handerColor: "#BCD3E3"
    handerSelectColor: "#B4D0E2"
    handerLineColor: "#A9C9DE"
    handerLineSelectColor: "#6DC6FF"
    scrollbarwidth: 10
    handerRadius: scrollbarwidth / 2
    incrementControl: Item { implicitWidth: style.scrollbarwidth; implicitHeight: 0 }
    decrementControl: Item { implicitWidth: style.scrollbarwidth; implicitHeight: 0 }
}
