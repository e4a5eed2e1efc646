import QtQuick 2.5

FontLoader {
    property bool useAwesomeFont: false
    readonly property int fontSize: 20

    name: "tgnicofont"
    source: "qrc:/" + (useAwesomeFont ? "qml/font/fontawesome-webfont.ttf" : "qml/font/tgnicofont.ttf")
}
