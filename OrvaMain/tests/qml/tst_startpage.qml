import QtQuick 2.5
import QtTest 1.1
import "standins"

Item {
    id: scene
    width: 800
    height: 500

    CommonModelStandin { id: cm_server }

    SignalSpy { id: mainSpy; signalName: "showMainPage" }
    SignalSpy { id: endSpy; signalName: "endStartPage" }

    TestCase {
        name: "StartPage"
        when: windowShown

        readonly property string cmsText: "file:///tmp/orva start/startpage.jpg"
        readonly property string adText: "imageadhttps://ad.example/p.jpg`https://ad.example/click"

        function init() {
            for (var i = 0, list = [media_server, pa_server, uc_server, cm_server]; i < list.length; ++i)
                list[i].clearCalls();
            media_server.hasCmsAd = false;
            media_server.hasStartPageAd = false;
            media_server.cmsAdUrl = "";
            media_server.startPageAdData = "";
            media_server.monitorUrls = {};
            media_server.monitorEventType = "";
            media_server.startPageDetail = "";
            cm_server.freeWebengine = false;
        }
        // The timer is slowed down so that each test steps the ticks itself.
        function make(setup) {
            media_server.hasCmsAd = setup.cms !== undefined;
            media_server.cmsAdUrl = setup.cms || "";
            media_server.hasStartPageAd = setup.ad !== undefined;
            media_server.startPageAdData = setup.ad || "";
            var c = Qt.createComponent("qrc:/qml/startpage/OrvaStartPage.qml");
            compare(c.status, Component.Ready, c.errorString());
            var page = createTemporaryObject(c, scene, {
                "width": 800, "height": 500, "tickInterval": setup.interval || 3600000,
                "adViewSource": Qt.resolvedUrl("standins/AdViewStandin.qml") });
            verify(page);
            mainSpy.clear();
            endSpy.clear();
            mainSpy.target = page;
            endSpy.target = page;
            return page;
        }
        function adView(page) {
            var loader = findChild(page, "startPageAdView");
            verify(loader && loader.item, "advert view");
            return loader.item;
        }
        function part(page, name) {
            var item = findChild(page, name);
            verify(item, name);
            return item;
        }
        function ticks(page, n) {
            for (var i = 0; i < n; ++i)
                page.tick();
        }
        function reports() {
            return pa_server.callsOf("reqAdMasterAdInfo").length + pa_server.callsOf("reqMonitorAdInfo").length;
        }

        function test_cmsPictureOnly() {
            media_server.monitorEventType = "admaster";
            media_server.monitorUrls = { 1: "https://m.example/1", 2: "https://m.example/2" };
            var page = make({ cms: cmsText });
            compare(page.timecount, 5);
            compare(part(page, "startPageCountdown").visible, false);
            compare(adView(page).loads, [{ "text": cmsText, "base": "https://cmspicture.invalid/" }]);
            ticks(page, 1);
            compare(mainSpy.count, 0);
            ticks(page, 1);
            compare(mainSpy.count, 1);
            ticks(page, 2);
            compare(endSpy.count, 0);
            ticks(page, 1);
            compare(endSpy.count, 1);
            compare(mainSpy.count, 1);
            compare(reports(), 0);
            compare(page.visible, false);
        }

        function test_cmsThenAdvert() {
            var page = make({ cms: cmsText, ad: adText });
            compare(page.timecount, 6);
            var view = adView(page);
            compare(view.loads.length, 1);
            compare(view.loads[0].base, "https://cmspicture.invalid/");
            ticks(page, 1);
            compare(mainSpy.count, 1);
            compare(view.loads.length, 2);
            compare(view.loads[1], { "text": adText, "base": "https://startpage.invalid/" });
            view.adLoaded();
            compare(page.timecount, 6);
            var countdown = part(page, "startPageCountdown");
            compare(countdown.text, "广告剩余5秒");
            verify(countdown.visible);
            verify(part(page, "startPageDetails").visible);
            // The countdown passes 3 again: the main pages are built once only.
            ticks(page, 3);
            compare(page.timecount, 3);
            compare(countdown.text, "广告剩余2秒");
            compare(mainSpy.count, 1);
            ticks(page, 3);
            compare(endSpy.count, 1);
        }

        function test_advertFlagWithoutDataEndsOnFirstTick() {
            var page = make({ ad: "" });
            compare(adView(page).loads.length, 0);
            ticks(page, 1);
            compare(mainSpy.count, 1);
            compare(endSpy.count, 1);
        }

        function test_nothingToShowEndsAtOnce() {
            var page = make({});
            tryCompare(endSpy, "count", 1, 1000);
            compare(mainSpy.count, 0);
            compare(adView(page).loads.length, 0);
        }

        function test_timerRunsThePageToItsEnd() {
            make({ cms: cmsText, interval: 10 });
            tryCompare(endSpy, "count", 1, 3000);
            compare(mainSpy.count, 1);
        }

        function test_impressionReports_data() {
            return [
                { tag: "admaster", vendor: "admaster", call: "reqAdMasterAdInfo" },
                { tag: "miaozhen", vendor: "miaozhen", call: "reqMonitorAdInfo" },
                { tag: "other vendor", vendor: "other", call: "" }
            ];
        }
        function test_impressionReports(data) {
            media_server.monitorEventType = data.vendor;
            media_server.monitorUrls = { 1: "report-1" };
            var page = make({ ad: adText });
            ticks(page, 3);
            if (data.call === "") {
                compare(reports(), 0);
                return;
            }
            compare(pa_server.callsOf(data.call).map(function (c) { return c.args; }), [["report-1"]]);
            compare(reports(), 1);
        }

        function test_detailsOpensOnlyWebAddresses_data() {
            return [
                { tag: "https", address: "https://ad.example/detail?id=1", opened: true },
                { tag: "http", address: "http://ad.example/detail", opened: true },
                { tag: "javascript", address: "javascript:alert(1)", opened: false },
                { tag: "file", address: "file:///etc/passwd", opened: false },
                { tag: "empty", address: "", opened: false }
            ];
        }
        function test_detailsOpensOnlyWebAddresses(data) {
            media_server.startPageDetail = data.address;
            var page = make({ ad: adText });
            adView(page).adLoaded();
            var details = part(page, "startPageDetails");
            verify(details.visible);
            mouseClick(details);
            var opened = uc_server.callsOf("reqOpenUrlWithBrower").map(function (c) { return c.args[0]; });
            compare(opened, data.opened ? [data.address] : []);
        }

        function test_endReleasesOrHides_data() {
            return [ { tag: "release", free: true }, { tag: "hide", free: false } ];
        }
        function test_endReleasesOrHides(data) {
            cm_server.freeWebengine = data.free;
            var page = make({ ad: "" });
            ticks(page, 1);
            compare(endSpy.count, 1);
            compare(page.item === null, data.free);
            compare(page.visible, data.free);
        }
    }
}
