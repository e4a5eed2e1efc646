import QtQuick 2.5

// The player's keys: fixed ones, and the user's sequences from the common model's settings.
FocusScope {
    id: root

    property var sequences: ({})

    // Enter and Return are two keys; a sequence naming either answers both.
    function bindings(sequence) {
        var text = String(sequence || "");
        if (/enter/i.test(text))
            return [text.replace(/enter/ig, "ENTER"), text.replace(/enter/ig, "RETURN")];
        return [text, ""];
    }
    function configure(play, stop, next, soundAdd, soundSub, fullscreen) {
        sequences = { "play": bindings(play), "stop": bindings(stop), "next": bindings(next),
                      "soundAdd": bindings(soundAdd), "soundSub": bindings(soundSub),
                      "fullscreen": bindings(fullscreen) };
    }
    function seq(action, n) {
        var pair = sequences[action];
        return pair ? pair[n] : "";
    }
    function act(action) {
        switch (action) {
        case "play": pc_server.playOrPause(); break;
        case "stop": pc_server.userClickStop(); pc_server.stop(); break;
        case "next": pa_server.userClickNextVideo(); pc_server.reqNextVideo(); break;
        case "soundAdd": pc_server.increaseVolume(); break;
        case "soundSub": pc_server.decreaseVolume(); break;
        case "fullscreen": cm_server.setIsFullScreen(!cm_server.isFullScreen); break;
        }
    }

    objectName: "playerShortcuts"

    Keys.onPressed: {
        if (event.key === Qt.Key_Escape) {
            if (cm_server.isFullScreen)
                cm_server.setIsFullScreen(false);
            event.accepted = true;
        } else if (event.key === Qt.Key_Right) {
            pc_server.stepForward();
            event.accepted = true;
        } else if (event.key === Qt.Key_Left) {
            pc_server.stepBackward();
            event.accepted = true;
        }
    }

    Connections {
        target: cm_server
        ignoreUnknownSignals: true
        function onSigGetSystemShortCutSetting(strCutPlay, strCutStop, strCutNext, strCutSoundAdd, strCutSoundSub,
                                               strCutFullscreen) {
            root.configure(strCutPlay, strCutStop, strCutNext, strCutSoundAdd, strCutSoundSub, strCutFullscreen);
        }
    }
    Repeater {
        model: ["play", "stop", "next", "soundAdd", "soundSub", "fullscreen"]
        Item {
            Shortcut {
                sequence: root.seq(modelData, 0)
                enabled: sequence !== ""
                context: Qt.WindowShortcut
                onActivated: root.act(modelData)
            }
            Shortcut {
                sequence: root.seq(modelData, 1)
                enabled: sequence !== ""
                context: Qt.WindowShortcut
                onActivated: root.act(modelData)
            }
        }
    }
}
