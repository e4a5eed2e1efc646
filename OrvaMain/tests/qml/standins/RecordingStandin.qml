import QtQuick 2.5

// The call log every recording stand-in keeps; tests read it and emit the signals.
QtObject {
    property var calls: []

    function record(name, args) {
        calls = calls.concat([{ "name": name, "args": args }]);
    }
    function clearCalls() {
        calls = [];
    }
    function callsOf(name) {
        return calls.filter(function (c) { return c.name === name; });
    }
}
