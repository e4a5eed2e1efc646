import QtQuick 2.5

// The shared user state as the pages read it.
RecordingStandin {
    property string currentUserId: "u-42"

    function userId() { record("userId", []); return currentUserId; }

    signal userNameChanged(string userName)
}
