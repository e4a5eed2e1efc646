import QtQuick 2.5

ComRectButton {
    property int textWrap: Text.NoWrap

    activeFocusOnPress: false
    __checkedNeedsCheckable: false
    __textWrap: textWrap
}
