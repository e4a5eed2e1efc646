import QtQuick 2.5
import "../common"

// Stand-in until the video library is built.
StandInPage { standInName: "OrvaVideolibary.qml" }
