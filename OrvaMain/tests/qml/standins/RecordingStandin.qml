import QtQuick 2.5
import "Sequence.js" as SEQUENCE

// The call log every recording stand-in keeps; tests read it and emit the signals. The log
// grows in place without a change notice, so a binding that calls a model never loops on it.
QtObject {
    property var calls: []

    function record(name, args) {
        var call = { "name": name, "args": args };
        // Hidden from comparisons of whole calls; read as call.seq to order calls across objects.
        Object.defineProperty(call, "seq", { "value": SEQUENCE.take(), "enumerable": false });
        calls.push(call);
    }
    function clearCalls() {
        calls = [];
    }
    function callsOf(name) {
        return calls.filter(function (c) { return c.name === name; });
    }
}
