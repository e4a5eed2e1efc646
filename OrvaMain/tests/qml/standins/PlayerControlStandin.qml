import QtQuick 2.5

// Records the pages' calls of the player-control model.
RecordingStandin {
    signal sigCloseWindow()
    signal sigCaptureSaved(string path)

    function initP2p() { record("initP2p", []); return true; }
    function replayCurrentMedia() { record("replayCurrentMedia", []); }

    // The last screenshot, as the model reports it.
    property string capturePath: "/tmp/orva capture/shot #1.png"
    property string captureName: "shot1"
    property string imageFolder: "/tmp/orva pictures"
    function getCaptureImagePath() { record("getCaptureImagePath", []); return capturePath; }
    function getCaptureImageName() { record("getCaptureImageName", []); return captureName; }
    function getImageDefaultPath() { record("getImageDefaultPath", []); return imageFolder; }
    function saveCaptureImage(folder, name, type) { record("saveCaptureImage", [folder, name, type]); return true; }
}
