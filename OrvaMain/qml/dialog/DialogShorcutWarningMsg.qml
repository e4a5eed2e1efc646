import QtQuick 2.5

// The chosen hot key is taken.
DialogWarning {
    dialogContent: "热键已经使用，请使用其他的热键!"
}
