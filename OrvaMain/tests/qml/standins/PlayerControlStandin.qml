import QtQuick 2.5

// Records the pages' calls of the player-control model.
RecordingStandin {
    signal sigCloseWindow()
    signal sigCaptureSaved(string path)

    function initP2p() { record("initP2p", []); return true; }
    function replayCurrentMedia() { record("replayCurrentMedia", []); }
}
