.pragma library

// What the comment and reply editors share.
var MAX_CHARS = 200;

function leftTrim(text) {
    return String(text).replace(/^\s+/, "");
}

function trim(text) {
    return String(text).replace(/^\s+|\s+$/g, "");
}

// The characters that count against the limit.
function countOf(text) {
    return leftTrim(text).length;
}

// A text over the limit gives way to the last one that fitted.
function limited(previous, text) {
    return countOf(text) > MAX_CHARS ? previous : text;
}

function counterText(text) {
    return countOf(text) + "/" + MAX_CHARS;
}

function pad2(n) {
    return n < 10 ? "0" + n : String(n);
}

// Age of a post: minutes under an hour, hours under a day, else its date.
// A reply the service sent without a time has none, not 1970's.
function timeLabel(dateline, now) {
    var posted = Number(dateline);
    if (dateline === "" || isNaN(posted) || posted <= 0)
        return "";
    var age = Math.max(0, now - posted);
    if (age < 3600)
        return Math.floor(age / 60) + "分钟前";
    if (age < 86400)
        return Math.floor(age / 3600) + "小时前";
    var d = new Date(posted * 1000);
    return d.getFullYear() + "年" + pad2(d.getMonth() + 1) + "月" + d.getDate() + "日";
}
