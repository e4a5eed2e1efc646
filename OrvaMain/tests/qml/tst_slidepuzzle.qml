import QtQuick 2.5
import QtTest 1.1

Item {
    id: scene
    width: 800
    height: 600

    property var puzzleComponent: Qt.createComponent("qrc:/qml/dialog/PicVerification.qml")

    SignalSpy { id: successSpy; signalName: "checkPuzzleSuccess" }
    SignalSpy { id: closeSpy; signalName: "sigClose" }

    TestCase {
        name: "SlidePuzzle"
        when: windowShown

        function fixture(name) {
            return String(Qt.resolvedUrl("fixtures/" + name)).replace(/^file:\/\//, "");
        }
        function init() {
            uc_server.clearCalls();
        }
        function open(type) {
            compare(puzzleComponent.status, Component.Ready, puzzleComponent.errorString());
            var puzzle = createTemporaryObject(puzzleComponent, scene, { "currentLoginType": type });
            successSpy.clear();
            successSpy.target = puzzle;
            closeSpy.clear();
            closeSpy.target = puzzle;
            puzzle.open();
            tryCompare(findChild(puzzle, "dialogBody"), "visible", true, 2000);
            return puzzle;
        }
        function deliver(puzzle) {
            uc_server.sigSetLoginPicPuzzle(JSON.stringify({
                "origin_image_data": fixture("puzzle_background.png"), "block_image_data": fixture("puzzle_piece.png"),
                "secret_key": "k1", "token": "t1" }));
        }

        function test_showingAndRefreshAskForAPuzzle() {
            var puzzle = open(2);
            compare(uc_server.callsOf("reqLoginPicVerifition").length, 1);
            mouseClick(findChild(puzzle, "puzzleRefreshButton"));
            compare(uc_server.callsOf("reqLoginPicVerifition").length, 2);
        }

        function test_puzzlePicturesAreLocalFiles() {
            var puzzle = open(2);
            deliver(puzzle);
            compare([puzzle.secretKey, puzzle.token], ["k1", "t1"]);
            tryCompare(findChild(puzzle, "puzzleBackground"), "status", Image.Ready, 3000);
            tryCompare(findChild(puzzle, "puzzlePiece"), "status", Image.Ready, 3000);
        }

        function test_releasingTheGripSendsThePiecePosition() {
            var puzzle = open(2);
            deliver(puzzle);
            var grip = findChild(puzzle, "sliderGrip");
            var piece = findChild(puzzle, "puzzlePiece");
            mousePress(grip, 22, 22);
            mouseMove(grip, 60, 22);
            mouseMove(grip, 120.6, 22);
            verify(grip.x > 0);
            compare(piece.x, grip.x, "the piece follows the grip");
            var expected = Math.round(piece.x);
            mouseRelease(grip, grip.width / 2, 22);
            var sent = uc_server.callsOf("reqLoginCheckPuzzle");
            compare(sent.length, 1);
            var data = JSON.parse(sent[0].args[0]);
            compare([data.token, data.secret_key], ["t1", "k1"]);
            compare(JSON.parse(data.aes_point), { "x": expected, "y": 5 });
            compare([grip.x, piece.x], [0, 0]);
        }

        function test_gripStaysOnTheBar() {
            var puzzle = open(2);
            var grip = findChild(puzzle, "sliderGrip");
            var slider = findChild(puzzle, "puzzleSlider");
            mousePress(grip, 22, 22);
            mouseMove(grip, 30, 22);
            mouseMove(grip, 400, 22);
            compare(grip.x, slider.width - 44);
            mouseMove(grip, -300, 22);
            compare(grip.x, 0);
            mouseRelease(grip, 22, 22);
        }

        function test_checkResult_data() {
            return [
                { tag: "passed", result: true, text: "验证成功", success: 1, refreshed: 1 },
                { tag: "failed", result: false, text: "验证失败", success: 0, refreshed: 2 }
            ];
        }
        function test_checkResult(data) {
            var puzzle = open(3);
            uc_server.sigCheckPuzzle(data.result, "pass-9");
            var result = findChild(puzzle, "puzzleResult");
            verify(result.visible);
            compare(result.text, data.text);
            compare(successSpy.count, data.success);
            compare(closeSpy.count, data.success);
            if (data.success)
                compare([successSpy.signalArguments[0][0], successSpy.signalArguments[0][1]], ["pass-9", 3]);
            else
                verify(Qt.colorEqual(result.color, "red"));
            compare(uc_server.callsOf("reqLoginPicVerifition").length, data.refreshed);
        }

        // The new puzzle of a failed check comes at once; the word of the failure stays a moment.
        function test_aFailureIsSaidOverTheNewPuzzle() {
            var puzzle = open(1);
            deliver(puzzle);
            findChild(puzzle, "puzzleFailureShown").interval = 200;
            uc_server.sigCheckPuzzle(false, "");
            deliver(puzzle);
            var result = findChild(puzzle, "puzzleResult");
            verify(result.visible, "said over the new puzzle");
            compare(result.text, "验证失败");
            tryCompare(result, "visible", false, 2000);
        }

        function test_aClosedPuzzleIgnoresAnswers() {
            var puzzle = open(2);
            puzzle.close();
            uc_server.sigCheckPuzzle(true, "x");
            deliver(puzzle);
            compare(successSpy.count, 0);
            compare(puzzle.token, "");
        }

        function test_headerCloseReports() {
            var puzzle = open(2);
            mouseClick(findChild(puzzle, "headerCloseButton"));
            verify(!puzzle.active);
            compare(closeSpy.count, 1);
        }
    }
}
