.pragma library
.import "../javascript/UrlUtil.js" as URLUTIL

// Addresses as the web views judge them.

var ERROR_PAGE = "qrc:/local/browser_error.html";

function parts(address) {
    var m = /^([a-z][a-z0-9+.\-]*):\/\/(?:[^\/?#@]*@)?(\[[^\]]*\]|[^\/?#:]*)(:\d+)?([^?#]*)/i.exec(String(address));
    if (!m)
        return null;
    return { "scheme": m[1].toLowerCase(), "host": m[2].toLowerCase(), "port": m[3] || "", "path": m[4] || "" };
}

// The user's login data may go to a page only over an encrypted connection, or to this machine.
function mayCarryLogin(address) {
    var p = parts(address);
    if (!p || p.host === "")
        return false;
    if (p.scheme === "https")
        return true;
    if (p.scheme !== "http")
        return false;
    return p.host === "localhost" || p.host === "[::1]" || /^127\.\d{1,3}\.\d{1,3}\.\d{1,3}$/.test(p.host);
}

// What the log may show of an address: return pages carry one-time codes in their query, and
// markup loaded into a view arrives as a data address that holds the whole page.
function forLog(address) {
    var text = String(address);
    if (/^data:/i.test(text))
        return "data:";
    var p = parts(text);
    if (!p)
        return text.split(/[?#]/)[0];
    return p.scheme + "://" + p.host + p.port + p.path;
}

function isErrorPage(address) {
    return String(address).indexOf(ERROR_PAGE) === 0;
}

// The error page asks for a refresh by changing its fragment to "refresh-<n>".
function isRefreshRequest(address) {
    var text = String(address);
    return isErrorPage(text) && /#refresh-\d+$/.test(text);
}

// A page's request for a new window opens outside, and only for a web address.
function isWebAddress(address) {
    return URLUTIL.isWebAddress(String(address));
}

// The error page, with its footer time when it is not the page's own.
function errorPage(footerMs) {
    return footerMs === 3000 ? ERROR_PAGE : ERROR_PAGE + "?footer=" + footerMs;
}
