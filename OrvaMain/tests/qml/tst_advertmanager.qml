import QtQuick 2.5
import QtTest 1.1
import "standins"

// The banner-and-corner manager over the picture: its 10-second steps (shortened here), the
// player events that close it and the red-packet timer.
Item {
    id: scene
    width: 1000
    height: 600

    // The media data model's advert state, as the manager reads it.
    RecordingStandin {
        id: media_server
        signal sigBannerDataChanged(string bannerData)
        signal sigCornerDataChanged(string cornerData)
        signal sigPlayerStatusChanged(int nStatus, string strParameter)
        signal sigCurrentMediaTypeChanged(int mediaType)
        property string bannerData: ""
        property string cornerData: ""
        property bool playingAd: false
        property bool canRequest: true
        property bool redPacket: false
        function isPlayingAd() { return playingAd; }
        function getBannerData() { return bannerData; }
        function getCornerData() { return cornerData; }
        function canReqBannerAd() { return canRequest; }
        function setCanReqBannerAd(value) { record("setCanReqBannerAd", [value]); canRequest = value; }
        function isPopRedPacket() { return redPacket; }
    }
    RecordingStandin {
        id: pa_server
        signal sigCloseAd(int adType)
        function reqBannerAdInfo() { record("reqBannerAdInfo", []); }
        function showAdvert(adType) { record("showAdvert", [adType]); }
        function closeAdvert(adType) { record("closeAdvert", [adType]); }
    }
    RecordingStandin {
        id: pc_server
        property int playstate: -1
        signal stopped()
        signal sigCloseWindow()
    }
    RecordingStandin {
        id: cm_server
        signal sigResizeEvent()
        function reqTopRedPacket(show) { record("reqTopRedPacket", [show]); }
        function bFreeWebengine() { return false; }
    }

    Item {
        id: picture
        width: 1000
        height: 600
    }

    TestCase {
        name: "AdvertManager"
        when: windowShown

        readonly property string bannerImage: "imagead" + (fixturePictures + "advert.jpg") + "`https://c.test/banner"
        readonly property string cornerImage: "imagead" + (fixturePictures + "advert.jpg") + "`https://c.test/corner"

        function init() {
            media_server.clearCalls();
            pa_server.clearCalls();
            cm_server.clearCalls();
            media_server.bannerData = "";
            media_server.cornerData = "";
            media_server.playingAd = false;
            media_server.canRequest = true;
            media_server.redPacket = false;
            pc_server.playstate = -1;
        }

        function manager(properties) {
            var c = Qt.createComponent("qrc:/qml/ad/OrvaAdManager.qml");
            compare(c.status, Component.Ready, c.errorString());
            var props = { "strAdType": "adBanner", "adInterval": 150, "redPacketInterval": 100000 };
            for (var k in properties)
                props[k] = properties[k];
            var m = createTemporaryObject(c, picture, props);
            verify(m);
            return m;
        }
        function names(standIn) {
            return standIn.calls.map(function (c) { return c.name + "(" + c.args.join(",") + ")"; });
        }
        function openMedia() {
            pc_server.playstate = 11;
            pc_server.playstate = 12;
        }

        function test_bannerThenCornerOverThirtySeconds() {
            var m = manager();
            openMedia();
            verify(m.adTimerRunning);
            tryVerify(function () { return names(pa_server).indexOf("reqBannerAdInfo()") >= 0; }, 3000);
            compare(names(media_server), ["setCanReqBannerAd(false)"]);

            // The reply shows the banner, centred above the lower edge.
            media_server.bannerData = bannerImage;
            media_server.sigBannerDataChanged(bannerImage);
            verify(m.item !== null);
            compare(m.currentAdType, 100);
            compare(m.x, (1000 - 468) / 2);
            compare(m.y, 600 - 60 - 50);
            verify(names(pa_server).indexOf("showAdvert(100)") >= 0);

            // Tick 2: the banner goes and the corner's reports start, though it has no data.
            tryVerify(function () { return names(pa_server).indexOf("showAdvert(101)") >= 0; }, 3000);
            verify(names(pa_server).indexOf("closeAdvert(100)") >= 0);
            verify(names(pa_server).indexOf("closeAdvert(100)") < names(pa_server).indexOf("showAdvert(101)"));
            compare(m.item, null);

            // Tick 3 closes the corner and ends the sequence.
            tryVerify(function () { return names(pa_server).indexOf("closeAdvert(101)") >= 0; }, 3000);
            verify(!m.adTimerRunning);
            compare(names(pa_server).filter(function (n) { return n === "reqBannerAdInfo()"; }).length, 1);
        }

        function test_cornerShownAtTickTwo() {
            var m = manager();
            media_server.cornerData = cornerImage;
            openMedia();
            tryVerify(function () { return m.currentAdType === 101; }, 3000);
            verify(m.item !== null);
            compare(m.x, 1000 - 180 - 10);
            compare(m.width, 180);
            compare(m.height, 60);
        }

        function test_nothingStartsWhileAnAdvertPlays() {
            var m = manager();
            media_server.playingAd = true;
            openMedia();
            verify(!m.adTimerRunning);
            media_server.bannerData = bannerImage;
            media_server.sigBannerDataChanged(bannerImage);
            compare(m.item, null);
            wait(400);
            compare(names(pa_server), []);

            // Nor after the medium asked once.
            media_server.playingAd = false;
            media_server.canRequest = false;
            openMedia();
            verify(!m.adTimerRunning);
        }

        function test_usersCloseClosesTheAdvertTwice() {
            var m = manager({ "adInterval": 100000 });
            media_server.bannerData = bannerImage;
            m.showAd(100);
            verify(m.item !== null);
            var close = null;
            for (var i = 0; i < m.item.children.length; ++i)
                if (m.item.children[i].objectName === "advertCloseButton")
                    close = m.item.children[i];
            verify(close);
            mouseClick(close);
            compare(names(pa_server), ["closeAdvert(100)", "closeAdvert(100)"]);
            compare(m.item, null);
            verify(!m.visible);
        }

        function test_playerEventsCloseTheView_data() {
            return [{ tag: "loading", state: 11 }, { tag: "stopped", state: 20 }, { tag: "error", state: 21 },
                    { tag: "ended", state: 22 }];
        }
        function test_playerEventsCloseTheView(data) {
            var m = manager({ "adInterval": 100000 });
            media_server.bannerData = bannerImage;
            m.showAd(100);
            verify(m.item !== null);
            media_server.sigPlayerStatusChanged(12, "");
            verify(m.item !== null);
            media_server.sigPlayerStatusChanged(data.state, "");
            compare(m.item, null);
        }

        function test_redPacketOnlyOnTheMainPlayer_data() {
            return [
                { tag: "main player, red packet due", playerType: 0, due: true, calls: ["reqTopRedPacket(true)"] },
                { tag: "main player, none due", playerType: 0, due: false, calls: [] },
                { tag: "other player", playerType: 1, due: true, calls: [] },
            ];
        }
        function test_redPacketOnlyOnTheMainPlayer(data) {
            var m = manager({ "playerType": data.playerType, "adInterval": 100000, "redPacketInterval": 80 });
            media_server.redPacket = data.due;
            openMedia();
            wait(400);
            compare(names(cm_server), data.calls);
        }
    }
}
