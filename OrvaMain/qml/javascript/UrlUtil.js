.pragma library

// Addresses from the service are shown or opened only when they are plain web addresses, so a
// "javascript:" or "file:" text from outside never reaches an image or a web view.
function isWebAddress(text) {
    if (typeof text !== "string")
        return false;
    var m = /^https?:\/\/([^\/?#@\s]+@)?([^\/?#:\s]+)(:\d+)?([\/?#]\S*)?$/i.exec(text);
    return m !== null && m[2].length > 0;
}

// A local file as an address: every path segment is percent-encoded, so "#", "?" or "%" in a
// file name stay part of the name.
function fileUrl(path) {
    var segments = String(path).split("/");
    for (var i = 0; i < segments.length; ++i)
        segments[i] = encodeURIComponent(segments[i]);
    return "file://" + segments.join("/");
}

function escapeHtml(text) {
    return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
        .replace(/"/g, "&quot;").replace(/'/g, "&#39;");
}

// Rich text of a link to a configured address, or the bare label when the address is not a
// plain web address.
function linkHtml(address, label) {
    if (!isWebAddress(address))
        return escapeHtml(label);
    return "<a href=\"" + escapeHtml(address) + "\" style=\"color:#5AA8FF;text-decoration:none\">"
        + escapeHtml(label) + "</a>";
}
