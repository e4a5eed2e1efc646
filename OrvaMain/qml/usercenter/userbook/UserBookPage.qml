import QtQuick 2.5
import "../../common"

// Stand-in until the user-centre page is built.
StandInUserPage { standInName: "UserBookPage.qml" }
