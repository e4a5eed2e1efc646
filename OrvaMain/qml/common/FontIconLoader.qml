import QtQuick 2.5

// Names one of the two icon fonts. The program adds both at start-up; a font file loaded here,
// while a page loads in a web view, would change fontconfig's fonts under the web engine.
FontLoader {
    property bool useAwesomeFont: false
    readonly property int fontSize: 20

    name: useAwesomeFont ? "FontAwesome" : "tgnicofont"
}
