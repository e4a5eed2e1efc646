import QtQuick 2.5
import QtTest 1.1
import "qrc:/qml/javascript/ToolKit.js" as TOOLKIT
import "qrc:/qml/javascript/UrlUtil.js" as URLUTIL

TestCase {
    name: "ToolKit"

    function test_msec2string_data() {
        return [
            { tag: "under an hour", ms: 3599999, text: "00:59:59" },
            { tag: "a hundred hours", ms: 360000000, text: "100:00:00" },
            { tag: "zero", ms: 0, text: "00:00:00" },
            { tag: "fraction of a second dropped", ms: 61999, text: "00:01:01" },
        ];
    }
    function test_msec2string(d) {
        compare(TOOLKIT.UTIL.msec2string(d.ms), d.text);
    }

    function test_timeToDate_data() {
        return [
            { tag: "empty format is the full local date", sec: 0, fmt: "", text: "1970-01-01 08:00:00" },
            { tag: "no tokens", sec: 0, fmt: "at noon", text: "at noon" },
            { tag: "tokens twice", sec: 1586064225, fmt: "HH:mm HH", text: "13:23 13" },
            { tag: "month and day padded", sec: 1586064225, fmt: "yyyy/MM/dd ss", text: "2020/04/05 45" },
        ];
    }
    function test_timeToDate(d) {
        compare(TOOLKIT.UTIL.timeToDate(d.sec, d.fmt), d.text);
    }

    function test_dateToTime_keeps_fractions() {
        compare(TOOLKIT.UTIL.dateToTime("1970-01-01T00:00:01.500Z", "ignored"), 1.5);
    }

    function test_changeShiftTimedate_data() {
        return [
            { tag: "today", text: "Today", out: "今天" },
            { tag: "sunday", text: "04 05 Sunday", out: "04月05日 星期日" },
            { tag: "saturday", text: "12 31 Saturday", out: "12月31日 星期六" },
            { tag: "no weekday", text: "04 05", out: "" },
            { tag: "unknown weekday", text: "04 05 Someday", out: "" },
            { tag: "one part", text: "04", out: "" },
        ];
    }
    function test_changeShiftTimedate(d) {
        compare(TOOLKIT.UTIL.changeShiftTimedate(d.text), d.out);
    }

    function test_trims_data() {
        return [
            { tag: "left", fn: "leftTrim", text: " \t a b \n", out: "a b \n" },
            { tag: "right", fn: "rightTrim", text: " \t a b \n", out: " \t a b" },
            { tag: "both", fn: "trim", text: " \t a b \n", out: "a b" },
            { tag: "only blanks", fn: "trim", text: "   ", out: "" },
        ];
    }
    function test_trims(d) {
        compare(TOOLKIT.UTIL[d.fn](d.text), d.out);
    }

    function test_platform_and_prefix() {
        compare(TOOLKIT.qrcFlg, "qrc:/");
        verify(!TOOLKIT.UTIL.isMac());
        verify(!TOOLKIT.UTIL.isWin());
        verify(TOOLKIT.UTIL.isShowDownLoad());
    }

    function test_enumerations_data() {
        return [
            { tag: "ORVA_MAINPAGE", value: 100 },
            { tag: "ORVA_USERCENTER", value: 200 },
            { tag: "ORVA_BOOK_TAB", value: 3 },
            { tag: "Orva_MenuIten_Quit", value: 8 },
            { tag: "MEDIA_TIMESHIFT", value: 3 },
            { tag: "MEDIA_UNKNOW", value: -1 },
            { tag: "LOADING_MEDIA_STATUS", value: 11 },
            { tag: "STOP_MEDIA", value: 20 },
            { tag: "PLAY_LOOKBACK_MEDIA", value: 28 },
            { tag: "DIALOG_LOGIN_WEIXIN", value: 104 },
            { tag: "AD_PRECEDE", value: 105 },
            { tag: "AD_REDPACKET", value: 110 },
            { tag: "RESIZE_FLAG_CENTER", value: 8 },
            { tag: "TOOLTIP_RIGHT_DOWN", value: 3 },
            { tag: "DL_Column", value: 6 },
            { tag: "VODTYPE_LIST", value: 3 },
            { tag: "CONTROL_CONTAINER_OPACITY", value: 0.7 },
        ];
    }
    function test_enumerations(d) {
        compare(TOOLKIT.ENUM[d.tag], d.value);
    }

    function test_platform_table_data() {
        return [
            { tag: "MAIN_BACKGROUND_COLOR", value: "#2C2E36" },
            { tag: "MAIN_TITLEBAR_BACK_COLOR", value: "#2B2C2E" },
            { tag: "MAIN_TITLEBAR_LOGO_COLOR", value: "#1D1F20" },
            { tag: "ORVA_FONT_FAMILY", value: "宋体" },
            { tag: "ORVA_FONT_FAMILY_MEDIUM", value: "Microsoft Yahei" },
            { tag: "DOWNLOAD_ITEM_WIDTH", value: 184 },
            { tag: "DOWNLOAD_DL_LIST_WIDTH", value: 445 },
        ];
    }
    function test_platform_table(d) {
        compare(TOOLKIT.OS_STYLE[d.tag], d.value);
    }

    function test_style_values_data() {
        return [
            { tag: "color_user_page_back", value: "#2B2C2E" },
            { tag: "color_web_page_background", value: "#3A3E4A" },
            { tag: "color_textinput_selection", value: "#D8270D" },
            { tag: "app_mediaLib_item_left_line_hoverColor", value: "#D8270D" },
            { tag: "app_dialog_btn_hover", value: "#177DDC" },
            { tag: "app_dialog_btn_border_hover", value: "#177DDC" },
            { tag: "app_dialog_new_backColor", value: "#1F1F1F" },
            { tag: "ORVA_MAIN_SIZE_WIDTH", value: 1277 },
            { tag: "ORVA_TITLEBAR_HEIGHT", value: 62 },
            { tag: "chart_view_isLoad", value: false },
            { tag: "chart_view_isConnectService", value: true },
            { tag: "ICON_ACTION_RIGHT", value: "\u00A9" },
            { tag: "ICON_ACTION_LOADING", value: "\uF110" },
        ];
    }
    function test_style_values(d) {
        compare(TOOLKIT.STYLE[d.tag], d.value);
    }

    function test_isWebAddress_data() {
        return [
            { tag: "https", text: "https://a.b/x", ok: true },
            { tag: "http with port and query", text: "http://127.0.0.1:8080/p?q=1", ok: true },
            { tag: "upper-case scheme", text: "HTTPS://a.b", ok: true },
            { tag: "javascript", text: "javascript:x", ok: false },
            { tag: "file", text: "file:///etc", ok: false },
            { tag: "no host", text: "http://", ok: false },
            { tag: "no host, path only", text: "http:///x", ok: false },
            { tag: "scheme inside", text: " https://a.b", ok: false },
            { tag: "empty", text: "", ok: false },
            { tag: "not a string", text: null, ok: false },
        ];
    }
    function test_isWebAddress(d) {
        compare(URLUTIL.isWebAddress(d.text), d.ok);
    }

    function test_fileUrl_data() {
        return [
            { tag: "blank and hash", path: "/tmp/a b#c.png", url: "file:///tmp/a%20b%23c.png" },
            { tag: "query and percent", path: "/x/50%?.jpg", url: "file:///x/50%25%3F.jpg" },
            { tag: "plain", path: "/home/u/p.png", url: "file:///home/u/p.png" },
        ];
    }
    function test_fileUrl(d) {
        compare(URLUTIL.fileUrl(d.path), d.url);
    }
}
