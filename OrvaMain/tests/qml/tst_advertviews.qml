import QtQuick 2.5
import QtTest 1.1
import ComMediaData 1.0
import "standins"

// The advert views over the real media data model, with recording stand-ins of the models
// they call.
Item {
    id: scene
    width: 800
    height: 600

    ComMediaData { id: media_server }
    RecordingStandin {
        id: pa_server
        signal sigCloseAd(int adType)
        property int screenWidth: 1920
        property int screenHeight: 1080
        function getScreenWidth() { return screenWidth; }
        function getScreenHeight() { return screenHeight; }
        function showAdvert(adType) { record("showAdvert", [adType]); }
        function closeAdvert(adType) { record("closeAdvert", [adType]); }
    }
    RecordingStandin {
        id: pc_server
        signal stopped()
        signal playing()
        function setAdMuted(muted) { record("setAdMuted", [muted]); }
    }
    RecordingStandin {
        id: cm_server
        property bool freeWebengine: false
        function bFreeWebengine() { return freeWebengine; }
    }

    SignalSpy { id: spy }

    TestCase {
        name: "AdvertViews"
        when: windowShown

        readonly property url webStandIn: Qt.resolvedUrl("standins/WebBaseStandin.qml")
        readonly property string picture: (fixturePictures + "advert.jpg")

        function init() {
            pa_server.clearCalls();
            pc_server.clearCalls();
            uc_server.clearCalls();
            cm_server.freeWebengine = false;
            spy.clear();
        }

        function view(file, properties) {
            var c = Qt.createComponent("qrc:/qml/ad/" + file);
            compare(c.status, Component.Ready, c.errorString());
            var v = createTemporaryObject(c, scene, properties || {});
            verify(v, file);
            return v;
        }
        function child(parent, name) {
            var kids = parent.children || [];
            for (var i = 0; i < kids.length; ++i) {
                if (kids[i].objectName === name)
                    return kids[i];
                var found = child(kids[i], name);
                if (found)
                    return found;
            }
            return null;
        }
        function names(standIn) {
            return standIn.calls.map(function (c) { return c.name + "(" + c.args.join(",") + ")"; });
        }

        function test_loadHtmlNeedsATextAndABase() {
            var base = view("OrvaADBase.qml", { "webBaseSource": webStandIn });
            base.loadHtml("imagead" + picture + "`https://c.test/");
            verify(!base.isImage && !base.isWeb);
            base.loadHtml("", "https://adbanner.invalid/");
            verify(!base.isImage && !base.isWeb);
            base.loadHtml(5, "https://adbanner.invalid/");
            verify(!base.isImage && !base.isWeb);
        }

        function test_imageAdvert_data() {
            return [
                { tag: "web click", click: "https://c.test/go", opened: ["reqOpenUrlWithBrower(https://c.test/go)"] },
                { tag: "script click", click: "javascript:alert(1)", opened: [] },
                { tag: "file click", click: "file:///etc/passwd", opened: [] },
            ];
        }
        function test_imageAdvert(data) {
            var base = view("OrvaADBase.qml", { "width": 300, "height": 250, "webBaseSource": webStandIn });
            spy.target = base;
            spy.signalName = "adLoaded";
            base.loadHtml("imagead" + picture + "`" + data.click, "https://adpause.invalid/");
            verify(base.isImage);
            compare(base.imageSource, picture);
            spy.wait(5000);
            mouseClick(base, 150, 120);
            compare(names(uc_server).filter(function (n) { return n.indexOf("reqOpenUrl") === 0; }), data.opened);
        }

        function test_imagesOnlyFromTheWebOrLocalFiles_data() {
            return [
                { tag: "https", image: "https://127.0.0.1:1/a.jpg", shown: true },
                { tag: "file", image: String(Qt.resolvedUrl("fixtures/qrcode.png")), shown: true },
                { tag: "script", image: "javascript:alert(1)", shown: false },
                { tag: "qrc", image: "qrc:/images/ad/advert_flg.png", shown: false },
                { tag: "no click part", image: "https://127.0.0.1:1/a.jpg", shown: false, whole: true },
            ];
        }
        function test_imagesOnlyFromTheWebOrLocalFiles(data) {
            var base = view("OrvaADBase.qml", { "webBaseSource": webStandIn });
            base.loadHtml("imagead" + data.image + (data.whole ? "" : "`https://c.test/"), "https://adbanner.invalid/");
            compare(String(base.imageSource), data.shown ? data.image : "");
        }

        function test_markupReachesTheWebViewWithTheViewsBase() {
            media_server.setBannerData("<b>banner</b>");
            var banner = view("OrvaAdBanner.qml", { "webBaseSource": webStandIn });
            verify(banner.isWeb);
            tryVerify(function () { return banner.webView !== null; }, 5000);
            compare(banner.webView.loads, [["<b>banner</b>", "https://adbanner.invalid/"]]);
            compare(banner.webView.isShowBusyIndicator, false);
            spy.target = banner;
            spy.signalName = "adLoaded";
            banner.webView.loadingChanged({ "status": 3 });
            compare(spy.count, 0);
            banner.webView.loadingChanged({ "status": 2 });
            compare(spy.count, 1);

            // Becoming visible again loads the current data.
            media_server.setBannerData("<i>next</i>");
            banner.visible = false;
            banner.visible = true;
            compare(banner.webView.loads[1], ["<i>next</i>", "https://adbanner.invalid/"]);
            media_server.setBannerData("");
        }

        function test_closeButtonClosesTheAdvertThenTheView() {
            var base = view("OrvaADBase.qml", { "width": 300, "height": 250, "adType": 101 });
            base.closeAd.connect(function () { pa_server.record("closeAd", []); });
            var close = child(base, "advertCloseButton");
            verify(close && close.visible);
            verify(!child(base, "advertMacCloseButton").visible);
            mouseClick(close);
            compare(names(pa_server), ["closeAdvert(101)", "closeAd()"]);
            base.showCloseBtn = false;
            verify(!close.visible);
            verify(child(base, "advertMark").visible);
        }

        function test_pauseAdvertShowsItsFirstTextUntilPlaybackMoves_data() {
            return [
                { tag: "resumed, kept", free: false, signal: "playing" },
                { tag: "stopped, kept", free: false, signal: "stopped" },
                { tag: "resumed, unloaded", free: true, signal: "playing" },
            ];
        }
        function test_pauseAdvertShowsItsFirstTextUntilPlaybackMoves(data) {
            cm_server.freeWebengine = data.free;
            var holder = createTemporaryObject(Qt.createComponent("qrc:/qml/ad/OrvaAdPause.qml"), scene);
            verify(holder);
            var first = "imagead" + picture + "`https://c.test/1";
            media_server.setPauseData(first);
            verify(holder.isShowPauseAD);
            verify(holder.item && holder.item.visible);
            compare(String(holder.item.imageSource), picture);
            media_server.setPauseData("imageadhttps://i.test/other.jpg`https://c.test/2");
            compare(String(holder.item.imageSource), picture);

            pa_server.clearCalls();
            pc_server[data.signal]();
            verify(!holder.isShowPauseAD);
            compare(names(pa_server).filter(function (n) { return n.indexOf("closeAdvert") === 0; }), ["closeAdvert(102)"]);
            if (data.free)
                compare(holder.item, null);
            else
                verify(holder.item && !holder.item.visible);

            // A later text shows it again; showing again tells the model.
            pa_server.clearCalls();
            media_server.setPauseData(first);
            verify(holder.item && holder.item.visible);
            if (!data.free)
                verify(names(pa_server).indexOf("showAdvert(102)") >= 0);
            media_server.setPauseData("");
        }

        function test_popUpInTheScreensCorner() {
            media_server.setPopData("imagead" + picture + "`https://c.test/pop");
            var pop = view("OrvaAdPop.qml");
            compare(pop.x, 1920 - 300);
            compare(pop.y, 1080 - 288);
            compare(pop.width, 300);
            compare(pop.height, 288);
            tryVerify(function () { return pop.visible; }, 5000);
            compare(names(pa_server).filter(function (n) { return n.indexOf("showAdvert") === 0; }), ["showAdvert(104)"]);
            compare(String(pop.advert.imageSource), picture);

            var header = child(pop.contentItem, "advertPopHeader");
            verify(header);
            header.emitClose();
            compare(names(pa_server).filter(function (n) { return n.indexOf("closeAdvert") === 0; }), ["closeAdvert(104)"]);
            verify(!pop.visible);
        }

        function test_countdownBox() {
            var box = view("OrvaAdTimer.qml");
            box.m_toastInterval = 5;
            compare(box.text, "广告剩余 5 秒");
            var text = child(box, "advertCountdown");
            compare(box.width, 2 * 5 + 17 + 5 + text.contentWidth);
            var narrow = box.width;
            box.m_toastInterval = 12345;
            verify(box.width > narrow);
            compare(box.width, 2 * 5 + 17 + 5 + text.contentWidth);

            verify(box.soundButton.visible);
            mouseClick(box.soundButton);
            mouseClick(box.soundButton);
            compare(names(pc_server), ["setAdMuted(true)", "setAdMuted(false)"]);
            box._Open(9, true, "", "", null);
            compare(box.text, "广告剩余 9 秒");
        }
    }
}
