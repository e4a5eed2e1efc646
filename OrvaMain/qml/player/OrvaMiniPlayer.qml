import QtQuick 2.5
import "../common"

// Stand-in until the player window is built.
StandInPage {
    standInName: "OrvaMiniPlayer.qml"
    property int purchaseDialogsClosed: 0

    function closeVipMessageBox() {
        purchaseDialogsClosed += 1;
    }
    function closeChargePackageDialog() {
        purchaseDialogsClosed += 1;
    }
}
