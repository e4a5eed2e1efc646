import QtQuick 2.5
import QtTest 1.1
import "qrc:/qml/webpage"

// A general web page in a real web view, against the fixture server.
Item {
    id: scene
    width: 400
    height: 300

    Component {
        id: pageComponent
        OrvaWebPage { anchors.fill: parent }
    }

    TestCase {
        name: "WebPage"
        when: windowShown

        // A new address on a slow network: the page shown goes under a cover with the busy sign
        // at once, and both go when the new page is in.
        function test_aNewAddressCoversThePageShownWhileItLoads() {
            var page = createTemporaryObject(pageComponent, scene, { "url": fixturePages + "quick.html" });
            tryVerify(function () { return page.item && page.item.loadProgress === 100 && !page.item.loading; }, 20000);
            var busy = findChild(page.item, "webBusy");
            tryVerify(function () { return !busy.running; }, 5000);

            page.url = fixturePages + "slow.html";
            // The view's loading flag may turn before its load-started notice arrives; the sign
            // must come with that notice, well inside the 2.5 s the next page takes.
            var cover = findChild(page.item, "webCover");
            tryVerify(function () { return busy.running; }, 1500, "no sign of work while the next page loads");
            verify(cover && cover.visible, "the page before stays on show while the next one loads");
            verify(page.item.loading);
            tryVerify(function () { return !page.item.loading; }, 20000);
            verify(!cover.visible);
            verify(!busy.running);
            compare(String(page.item.url), fixturePages + "slow.html");
        }
    }
}
