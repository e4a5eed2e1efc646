import QtQuick 2.5

// The festive scroll bar: wide, square handle.
ScrollViewStyleNoraml {
    backGroundColor: "#FEEDDB"
    handerColor: "#F7DEBF"
    handerSelectColor: "#EFC59B"
    handerLineColor: "#C4292D"
    handerLineSelectColor: "#B1321C"
    scrollbarwidth: 15
    handerRadius: 0
}
