.pragma library
.import "../../javascript/UrlUtil.js" as URLUTIL

// How one entry of the download list is shown and what a click on it asks for, by its
// "itemStatus" (0 downloading, 1 paused, 2 waiting, 3 finished, 4 failed; missing is -1).

var DEFAULT_PICTURE = "qrc:/images/usercenter/default_img.png";

function status(record) {
    if (record === null || typeof record !== "object" || record.itemStatus === undefined || record.itemStatus === null)
        return -1;
    var n = Number(record.itemStatus);
    return isNaN(n) ? -1 : n;
}

function iconName(state, hovered) {
    switch (state) {
    case 0: return "downloading";
    case 1: return hovered ? "pause_redown" : "pause";
    case 3: return "";
    case 4: return hovered ? "fail_redown" : "fail";
    default: return "wait";
    }
}

function iconSource(state, hovered) {
    var name = iconName(state, hovered);
    return name === "" ? "" : "qrc:/images/usercenter/download_" + name + (hovered ? "_hor" : "_nor") + ".png";
}

function stateText(state, hovered, speed) {
    switch (state) {
    case 0: return speed === undefined || speed === null ? "" : String(speed);
    case 1: return hovered ? "继续下载" : "已暂停";
    case 3: return "";
    case 4: return hovered ? "" : "下载失败";
    default: return "等待中";
    }
}

// "pause", "resume", "play" or "" (an unknown state takes no click).
function clickAction(state) {
    switch (state) {
    case 0: return "pause";
    case 1: case 2: case 4: return "resume";
    case 3: return "play";
    default: return "";
    }
}

// What an entry shows right after its click, before the model answers.
function stateAfterClick(state) {
    return state === 0 ? 1 : (state === 1 || state === 2 || state === 4 ? 0 : state);
}

// A web picture by its address, a local one as a file address; anything else is no picture.
function pictureSource(picture) {
    var p = picture === undefined || picture === null ? "" : String(picture);
    if (URLUTIL.isWebAddress(p))
        return p;
    if (p.charAt(0) === "/")
        return URLUTIL.fileUrl(p);
    return DEFAULT_PICTURE;
}

function progressText(record) {
    var percent = record.itemPercent === undefined || record.itemPercent === null ? "" : String(record.itemPercent);
    if (Number(record.itemIsVsVideo) === 1)
        return percent === "100" ? "" : percent;
    if (status(record) === 3 || percent === "100")
        return "";
    return (percent === "" ? "0" : percent) + "%";
}

// "single", "series", "columns" or "" (not shown), and whether the columns are video sets.
function section(record) {
    var cs = record.cs === undefined || record.cs === null ? "" : String(record.cs);
    if (cs === "0")
        return "series";
    if (cs === "1")
        return "columns";
    if (cs === "")
        return Number(record.itemIsVsVideo) === 1 ? "columns" : "single";
    return "";
}

function text(value) {
    return value === undefined || value === null ? "" : String(value);
}

// The flat roles a grid keeps of a record.
function roles(record) {
    return {
        "itemId": text(record.itemId),
        "itemTitle": text(record.itemTitle),
        "itemPicture": text(record.itemPicture),
        "itemStatus": status(record),
        "itemPercent": text(record.itemPercent),
        "itemSpeed": text(record.itemSpeed),
        "itemIsVsVideo": Number(record.itemIsVsVideo) === 1 ? 1 : 0,
        "cs": text(record.cs),
        "itemFailReason": text(record.itemFailReason)
    };
}

// The play request of a finished download; it plays from the local file, also without network.
function playRequest(id, title) {
    return JSON.stringify({
        "userPageType": 5, "isLocalVideo": true, "mediaId": id, "videoTitle": title, "videoType": 2
    });
}

function parse(textValue) {
    try {
        return JSON.parse(textValue);
    } catch (e) {
        return null;
    }
}
