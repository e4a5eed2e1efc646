import QtQuick 2.5

// Records the pages' calls of the play-list and advert model.
RecordingStandin {
    signal sigActiveWindow()
    signal sigCloseAd(int adType)
}
