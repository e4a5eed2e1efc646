import QtQuick 2.5

// The call log every recording stand-in keeps; tests read it and emit the signals. The log
// grows in place without a change notice, so a binding that calls a model never loops on it.
QtObject {
    property var calls: []

    function record(name, args) {
        calls.push({ "name": name, "args": args });
    }
    function clearCalls() {
        calls = [];
    }
    function callsOf(name) {
        return calls.filter(function (c) { return c.name === name; });
    }
}
