import QtQuick 2.5

// A favourite live channel: its logo fitted into the card, its name while the logo is missing.
DelegateSaveMediaItem {
    dataType: 0
    snapshotHeight: 103
    snapshotFill: Image.PreserveAspectFit
    titleOnlyWithoutPicture: true
}
