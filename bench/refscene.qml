import QtQuick 2.15

Rectangle {
    width: 1277
    height: 810
    color: "#282B33"
}
