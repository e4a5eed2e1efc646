import QtQuick 2.5

// The advert view as the start page loads it: records what it is asked to show; tests emit
// adLoaded.
Item {
    property var loads: []
    property bool showCloseBtn: true

    signal adLoaded()

    function loadHtml(text, baseUrl) {
        loads.push({ "text": text, "base": baseUrl });
    }
}
