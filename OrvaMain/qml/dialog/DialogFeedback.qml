import QtQuick 2.5
import "../common"

// Stand-in until the dialog is built.
StandInPage { standInName: "DialogFeedback.qml" }
