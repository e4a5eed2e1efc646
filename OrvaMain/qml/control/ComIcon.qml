import QtQuick 2.5
import "../common"

// The text is a glyph code of the style table, drawn in one of the two icon fonts.
ComText {
    id: root
    property bool useAwesomeFont: false

    fontdefine: iconFont.name
    antialiasing: true
    elide: Text.ElideNone

    FontIconLoader {
        id: iconFont
        useAwesomeFont: root.useAwesomeFont
    }
}
