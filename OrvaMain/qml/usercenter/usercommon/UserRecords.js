.pragma library
.import "../../javascript/UrlUtil.js" as URLUTIL

// The user-center records as the list pages keep them, and the play requests made from them.
// Records come from the service through the model; every field is read defensively so that a
// missing or oddly typed value never breaks a list.

function text(value) {
    return value === undefined || value === null ? "" : String(value);
}

// The JSON array of a reply; an unreadable text or another shape gives no items.
function parseList(json) {
    var list;
    try {
        list = JSON.parse(json);
    } catch (e) {
        console.error("[QML]user center: unreadable list: " + e);
        return [];
    }
    return Array.isArray(list) ? list : [];
}

// A JSON object of a reply, or null.
function parseObject(json) {
    var obj;
    try {
        obj = JSON.parse(json);
    } catch (e) {
        console.error("[QML]user center: unreadable record: " + e);
        return null;
    }
    return obj !== null && typeof obj === "object" && !Array.isArray(obj) ? obj : null;
}

// A list model fixes each field's type from its first element: every element gets the same
// types. "type" stays a number, -1 when the service gave none.
function mediaType(value) {
    return typeof value === "number" && isFinite(value) ? value : -1;
}

function historyEntry(e) {
    return {
        "vid": text(e.vid), "vsId": text(e.vsId), "title": text(e.title), "playUrl": text(e.playUrl),
        "type": mediaType(e.type), "length": text(e.length), "position": text(e.position),
        "imgUrl": text(e.imgUrl)
    };
}

function favouriteItem(e) {
    return {
        "vid": text(e.vid), "vsId": text(e.vsId), "title": text(e.title), "playUrl": text(e.playUrl),
        "type": mediaType(e.type), "imgUrl": text(e.imgUrl)
    };
}

function subscription(e) {
    return {
        "scheduleId": text(e.scheduleId), "scheduleUITime": text(e.scheduleUITime),
        "scheduleTitle": text(e.scheduleTitle), "scheduleChannel": text(e.scheduleChannel)
    };
}

// Pictures named by the service load only from web addresses; anything else shows the default.
function pictureOf(address) {
    return URLUTIL.isWebAddress(address) ? address : "";
}

// The play request of a history entry. A look-back entry's id is the programme's start,
// "yyyyMMddhhmm", followed by the channel: the player wants the channel and the start apart.
function historyRequest(entry, secsOf) {
    var req = {
        "userPageType": 2,
        "mediaId": entry.vid,
        "vsetId": entry.vsId,
        "videoTitle": entry.title === undefined || entry.title === null ? "" : entry.title,
        "videoType": entry.type >= 0 ? entry.type : 2
    };
    if (req.videoType === 1) {
        req.mediaId_in_database = entry.vid;
        req.startTime = secsOf(entry.vid.substring(0, 12), "yyyyMMddhhmm");
        req.duration = entry.length;
        req.startTimeAndEndTimeInfo = entry.playUrl;
        req.mediaId = entry.vid.substring(12);
    }
    return JSON.stringify(req);
}

// The play request of a favourite live channel (kind 0) or single programme (kind 2).
function favouriteRequest(item, kind) {
    return JSON.stringify({
        "userPageType": 3,
        "mediaId": item.vid,
        "videoTitle": item.title,
        "videoType": item.type >= 0 ? item.type : (kind === 0 ? 0 : 2)
    });
}

// The play request of a subscription reminder: the channel, live, under the channel's name.
function reminderRequest(scheduleId, channelName) {
    return JSON.stringify({
        "userPageType": 4,
        "mediaId": scheduleId,
        "channel": scheduleId.substring(12),
        "videoTitle": channelName,
        "videoType": 0
    });
}
