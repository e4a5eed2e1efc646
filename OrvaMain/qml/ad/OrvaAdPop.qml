import QtQuick 2.5
import "../common"

// Stand-in until the pop-up advert is built.
StandInPage { standInName: "OrvaAdPop.qml" }
