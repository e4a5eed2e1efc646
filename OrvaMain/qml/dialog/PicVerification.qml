import QtQuick 2.5
import "../control"
import "../javascript/ToolKit.js" as TOOLKIT
import "../javascript/UrlUtil.js" as URLUTIL

// The slide-puzzle check before an SMS code or a password login. Only an open check answers
// the model's puzzle signals, so a hidden instance elsewhere stays out of it.
OrvaDialog {
    id: root

    property int currentLoginType: -1
    property string secretKey: ""
    property string token: ""
    property alias resultText: result.text

    signal checkPuzzleSuccess(string code, int loginType)
    signal sigClose()

    function pictureUrl(path) {
        return typeof path === "string" && path !== "" ? URLUTIL.fileUrl(path) : "";
    }
    function requestPuzzle() {
        uc_server.reqLoginPicVerifition();
    }
    function sendPosition() {
        var position = { "x": Math.round(piece.x), "y": 5 };
        uc_server.reqLoginCheckPuzzle(JSON.stringify({
            "aes_point": JSON.stringify(position), "token": root.token, "secret_key": root.secretKey }));
        slider.reset();
    }

    dialogWidth: 342
    dialogHeight: 283
    onOpening: {
        result.visible = false;
        slider.reset();
        requestPuzzle();
    }

    Item {
        width: root.dialogWidth
        height: root.dialogHeight

        OrvaDialogHeader {
            id: header
            headerTitle: "请完成安全验证"
            onEmitClose: {
                root.close();
                root.sigClose();
            }
        }
        Item {
            id: column
            x: (parent.width - 310) / 2
            anchors.top: header.bottom
            anchors.topMargin: 8
            width: 310
            height: 155 + 15 + slider.height

            Image {
                id: background
                objectName: "puzzleBackground"
                width: 310
                height: 155
                fillMode: Image.Stretch
            }
            Image {
                id: piece
                objectName: "puzzlePiece"
                x: slider.gripX
                width: 47
                height: 155
            }
            ComImageButton {
                objectName: "puzzleRefreshButton"
                anchors.right: background.right
                anchors.top: background.top
                width: 34
                height: 34
                buttonImage: "images/dialog/refresh.png"
                onClicked: root.requestPuzzle()
            }
            Text {
                id: result
                objectName: "puzzleResult"
                anchors.horizontalCenter: background.horizontalCenter
                anchors.bottom: background.bottom
                anchors.bottomMargin: 8
                visible: false
                textFormat: Text.PlainText
                font.pixelSize: 14
                color: "white"
            }
            PicSlider {
                id: slider
                objectName: "puzzleSlider"
                y: 155 + 15
                width: 310
                showHint: !result.visible
                onGripRlease: root.sendPosition()
            }
        }
    }

    Timer {
        id: failureShown
        objectName: "puzzleFailureShown"
        interval: 1500
        onTriggered: result.visible = false
    }
    Connections {
        target: uc_server
        ignoreUnknownSignals: true
        function onSigSetLoginPicPuzzle(strData) {
            if (!root.active)
                return;
            var puzzle;
            try {
                puzzle = JSON.parse(strData);
            } catch (e) {
                return;
            }
            if (puzzle === null || typeof puzzle !== "object")
                return;
            background.source = root.pictureUrl(puzzle.origin_image_data);
            piece.source = root.pictureUrl(puzzle.block_image_data);
            root.secretKey = puzzle.secret_key === undefined ? "" : String(puzzle.secret_key);
            root.token = puzzle.token === undefined ? "" : String(puzzle.token);
            // The new puzzle of a failed check comes at once: "验证失败" stays a moment.
            if (!failureShown.running)
                result.visible = false;
        }
        function onSigCheckPuzzle(bResult, data) {
            if (!root.active)
                return;
            result.visible = true;
            if (bResult) {
                result.text = "验证成功";
                result.color = "white";
                root.checkPuzzleSuccess(data === undefined ? "" : data, root.currentLoginType);
                root.sigClose();
            } else {
                result.text = "验证失败";
                result.color = "red";
                failureShown.restart();
                root.requestPuzzle();
            }
        }
    }
}
