.pragma library
.import "../javascript/UrlUtil.js" as UrlUtil

// Helpers of the side panel's views: service data is read defensively and pictures come only
// from web addresses.

var DEFAULT_PICTURE = "qrc:/images/common/default.png";

// A picture address from the service, or the fallback (the default picture unless given).
function picture(url, fallback) {
    if (UrlUtil.isWebAddress(url))
        return url;
    return fallback === undefined ? DEFAULT_PICTURE : fallback;
}

// The parsed JSON text, or null for anything that is not JSON.
function parse(text) {
    if (typeof text !== "string" || text === "")
        return null;
    try {
        return JSON.parse(text);
    } catch (e) {
        return null;
    }
}

// The value at a path of keys ("data.list"), or undefined.
function member(object, path) {
    var value = object;
    var keys = path.split(".");
    for (var i = 0; i < keys.length; ++i) {
        if (value === null || typeof value !== "object")
            return undefined;
        value = value[keys[i]];
    }
    return value;
}

// The array at a path, or an empty array.
function list(object, path) {
    var value = member(object, path);
    return Array.isArray(value) ? value : [];
}

// A value shown as text: a text as it is, a number in decimal, anything else empty.
function text(value) {
    if (typeof value === "string")
        return value;
    if (typeof value === "number" && isFinite(value))
        return String(value);
    return "";
}

// A value passed on only when it is a text.
function textOnly(value) {
    return typeof value === "string" ? value : "";
}

function pad2(n) {
    return n < 10 ? "0" + n : String(n);
}

// Seconds as "h:mm:ss" from an hour on, else "mm:ss".
function duration(seconds) {
    var s = Math.floor(Number(seconds));
    if (!isFinite(s) || s < 0)
        s = 0;
    var h = Math.floor(s / 3600);
    var m = Math.floor((s % 3600) / 60);
    var rest = s % 60;
    return h > 0 ? h + ":" + pad2(m) + ":" + pad2(rest) : pad2(m) + ":" + pad2(rest);
}

// The click report of a title under a page path.
function clickEvent(title, prefix) {
    var item = text(title);
    return JSON.stringify({ "item": item, "path": prefix + item });
}

// The badge picture of a membership flag (1 pay per view, 2 membership, 3 limited free).
function vipBadge(flag) {
    switch (String(flag)) {
    case "1": return "qrc:/images/uservip/payment_radius_2x.png";
    case "2": return "qrc:/images/uservip/vip_radius_2x.png";
    case "3": return "qrc:/images/uservip/limit_free_radius_2x.png";
    }
    return "";
}
