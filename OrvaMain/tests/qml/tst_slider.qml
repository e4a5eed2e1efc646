import QtQuick 2.5
import QtTest 1.1
import "qrc:/qml/control"

Item {
    id: scene
    width: 600
    height: 200

    Component { id: sliderComponent; OrvaSlider { x: 50; y: 50; width: 400 } }

    SignalSpy { id: seekSpy; signalName: "valueChangeByUI" }
    SignalSpy { id: activeSpy; target: cm_server; signalName: "sigPlayerMouseActive" }

    TestCase {
        name: "Slider"
        when: windowShown

        function makeSlider() {
            var slider = createTemporaryObject(sliderComponent, scene);
            seekSpy.clear();
            seekSpy.target = slider;
            activeSpy.clear();
            return slider;
        }
        function visibleMarkers(slider) {
            var repeater = findChild(slider, "sliderMarkers");
            var shown = [];
            for (var i = 0; i < repeater.count; ++i) {
                var marker = repeater.itemAt(i);
                if (marker.visible)
                    shown.push(marker.x);
            }
            return shown;
        }

        function test_clickAsksForASeekOnly_data() {
            return [
                { tag: "above the groove", y: 4 },
                { tag: "on the groove", y: 15 }
            ];
        }
        function test_clickAsksForASeekOnly(data) {
            var slider = makeSlider();
            var grip = findChild(slider, "sliderGrip");
            var gripX = grip.x;
            mouseClick(slider, 100, data.y);
            compare(seekSpy.count, 1);
            compare(seekSpy.signalArguments[0][0], 0.25);
            compare(grip.x, gripX, "the grip waits for the player's answer");
            compare(slider.value, 0);
            verify(activeSpy.count >= 1, "the click reaches the common model");
        }

        function test_progressFollowsThePlayer() {
            var slider = makeSlider();
            slider.setPlayingProgress(0.5);
            compare(slider.value, 0.5);
            compare(findChild(slider, "sliderGrip").x, 200 - 6);
            slider.setCacheProgress(0.75);
            compare(findChild(slider, "sliderBuffer").width, 300);
        }

        function test_progressWaitsForTheDrag() {
            var slider = makeSlider();
            var grip = findChild(slider, "sliderGrip");
            var centreY = grip.y + grip.height / 2;
            mousePress(slider, 0, centreY);
            mouseMove(slider, 40, centreY);
            mouseMove(slider, 100, centreY);
            verify(slider.isDragging);
            compare(slider.value, 0.25);
            slider.setPlayingProgress(0.5);
            compare(slider.value, 0.25, "ignored while the grip is held");
            mouseRelease(slider, 100, centreY);
            compare(seekSpy.count, 1);
            compare(seekSpy.signalArguments[0][0], 0.25);
            slider.setPlayingProgress(0.5);
            compare(slider.value, 0.5);
            compare(grip.x, 200 - 6, "the grip follows the value again");
            verify(activeSpy.count >= 3);
        }

        function test_markers() {
            var slider = makeSlider();
            media_server.sigSegmentsChanged('[{"start":60000,"title":"one"},{"start":300000,"title":"two"}]', 600);
            compare(slider.totalLength, 600);
            compare(visibleMarkers(slider), [40, 200]);
            media_server.sigPlayerStatusChanged(12, "");
            compare(visibleMarkers(slider).length, 2, "other statuses keep the markers");
            media_server.sigSegmentsChanged("", 0);
            compare(visibleMarkers(slider).length, 0);
            compare(slider.totalLength, 600, "an empty answer keeps the length");
        }

        function test_statusesClearTheMarkers_data() {
            return [ { tag: "loading", status: 11 }, { tag: "stopped", status: 20 } ];
        }
        function test_statusesClearTheMarkers(data) {
            var slider = makeSlider();
            media_server.sigSegmentsChanged('[{"start":60000,"title":"one"}]', 600);
            compare(visibleMarkers(slider).length, 1);
            media_server.sigPlayerStatusChanged(data.status, "");
            compare(visibleMarkers(slider).length, 0);
        }

        function test_noLengthPlacesNoMarker_data() {
            return [ { tag: "zero", length: 0 }, { tag: "negative", length: -5 } ];
        }
        function test_noLengthPlacesNoMarker(data) {
            var slider = makeSlider();
            media_server.sigSegmentsChanged('[{"start":60000,"title":"one"}]', data.length);
            compare(visibleMarkers(slider), []);
        }

        function test_markerHoverShowsItsChapter() {
            var slider = makeSlider();
            var shown = [];
            var hidden = 0;
            slider.showSegInfoPannel.connect(function (x, title, time) { shown.push([x, title, time]); });
            slider.hideSegInfoPannel.connect(function () { hidden++; });
            media_server.sigSegmentsChanged('[{"start":60000,"title":"<b>one</b>"}]', 600);
            var marker = findChild(slider, "sliderMarkers").itemAt(0);
            mouseMove(slider, 200, 2);
            mouseMove(marker, 1, 1);
            compare(shown, [[40, "<b>one</b>", 60]]);
            mouseMove(slider, 200, 2);
            compare(hidden, 1);
        }
    }
}
