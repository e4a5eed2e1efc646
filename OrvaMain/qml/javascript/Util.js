.pragma library

function qlog(text) {
    console.log("[QML]" + text);
}

// The log writer keeps keyed lines only while the setting of that key is on.
function qlog_logkey(text) {
    console.log("logkey_qml " + text);
}

function pad2(n) {
    return n < 10 ? "0" + n : "" + n;
}

function msec2string(msec) {
    var total = Math.floor(msec / 1000);
    var sec = total % 60;
    var min = Math.floor(total / 60) % 60;
    var hour = Math.floor(total / 3600);
    return pad2(hour) + ":" + pad2(min) + ":" + pad2(sec);
}

// A clock text "h:mm:ss" (as the history list stores a position) in the form msec2string gives,
// so that one list shows one form; any other text as it is.
function clockText(text) {
    var parts = /^(\d+):(\d\d):(\d\d)$/.exec(String(text));
    return parts ? pad2(Number(parts[1])) + ":" + parts[2] + ":" + parts[3] : String(text);
}

function timeToDate(seconds, format) {
    var fmt = format ? format : "yyyy-MM-dd HH:mm:ss";
    var d = new Date(seconds * 1000);
    // One pass over the tokens, so a digit written for one token is never read as another.
    return fmt.replace(/yyyy|MM|dd|HH|mm|ss/g, function (token) {
        switch (token) {
        case "yyyy": return "" + d.getFullYear();
        case "MM": return pad2(d.getMonth() + 1);
        case "dd": return pad2(d.getDate());
        case "HH": return pad2(d.getHours());
        case "mm": return pad2(d.getMinutes());
        default: return pad2(d.getSeconds());
        }
    });
}

function dateToTime(text, format) {
    return Date.parse(text) / 1000;
}

function isMac() {
    return Qt.platform.os === "osx";
}

function isWin() {
    return Qt.platform.os === "windows";
}

function isShowDownLoad() {
    return true;
}

function leftTrim(text) {
    return String(text).replace(/^\s+/, "");
}

function rightTrim(text) {
    return String(text).replace(/\s+$/, "");
}

function trim(text) {
    return String(text).replace(/^\s+|\s+$/g, "");
}

var weekdayLabels = {
    "Sunday": "日", "Monday": "一", "Tuesday": "二", "Wednesday": "三",
    "Thursday": "四", "Friday": "五", "Saturday": "六"
};

function changeShiftTimedate(text) {
    if (text === "Today")
        return "今天";
    var parts = String(text).split(" ");
    if (parts.length < 2)
        return "";
    var label = weekdayLabels.hasOwnProperty(parts[2]) ? weekdayLabels[parts[2]] : undefined;
    if (label === undefined)
        return "";
    return parts[0] + "月" + parts[1] + "日 星期" + label;
}
