import QtQuick 2.5

// Stands in for the shared web view: keeps what it was asked to load; tests emit its load
// status changes.
Item {
    property bool isShowBusyIndicator: true
    property var loads: []

    signal loadingChanged(var loadRequest)

    function loadHtml(html, baseUrl) {
        loads.push([html, String(baseUrl)]);
    }
}
