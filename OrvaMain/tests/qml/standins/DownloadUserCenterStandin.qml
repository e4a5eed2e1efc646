import QtQuick 2.5

// The user-center stand-in with the download calls and signals. Download tests make one and
// name it uc_server in their own scope. The selection calls keep a selection as the model does,
// so the pages' ticks can be read back.
UserCenterStandin {
    signal sigReqDownInfo()
    signal sigDownMediaList(string errMsgStr, string errTypeStr, int downState, string jsStrMediaList)
    signal sigAddDownMediaOk(string errMsgStr, string errTypeStr, string meidaId, string jsStrMediaInfo)
    signal sigDownMediaUpdate(string errMsgStr, string errTypeStr, string mediaId, string jsStrMediaInfo)
    signal sigDownSettingInfo(string errMsgStr, string errTypeStr, string settingJsonStr)
    signal sigDeleteDownMedia(string errMsgStr, string errTypeStr, string mediaId, string mediaSetId)
    signal sigSetDownSettingInfo(string errMsgStr, string errTypeStr, bool isSuccess)
    signal sigGetDownTaskCompletedCloseComputer(string errMsgStr, string errTypeStr, bool isChecked)
    signal sigRosDownMediaIsPlaying(string mediaId, bool isPlaying)
    signal sigGetDownMediaListByMediaSetId(string errTypeStr, string errMsgStr, string serverMediaSetId,
                                           string serverMediaListJsonStr)
    signal sigReqDownMediaSetUpdate(string errTypeStr, string errMsgStr, string mediaSetId, string mediaSetInfoJsonStr)
    signal sigReqDeleteOneDownMediaSet(string errTypeStr, string errMsgStr, string mediaSetId, bool isforce)
    signal sigRosDownMediaSetIsPlaying(string mediaSetId, bool isPlaying)
    signal sigReqChangeDownloadPath_onlyUI(string errTypeStr, string pathStr)
    signal sigDownloadVideoIsExist(string errTypeStr, string mediaId, string isExist)

    // What reqCheckDownSettingPath answers.
    property bool folderUsable: true
    property var selection: ({})

    function reqDownMediaList(state) { record("reqDownMediaList", [state]); }
    function reqGetDownTaskCompletedCloseComputer() { record("reqGetDownTaskCompletedCloseComputer", []); }
    function reqSetDownTaskCompletedCloseComputer(isClose) { record("reqSetDownTaskCompletedCloseComputer", [isClose]); }
    function reqPauseDownMediaItem(id) { record("reqPauseDownMediaItem", [id]); }
    function reqStartDownMediaItem(id) { record("reqStartDownMediaItem", [id]); }
    function reqDownloadVideoIsExist(id) { record("reqDownloadVideoIsExist", [id]); }
    function reqDownMediaIsPlaying(id) { record("reqDownMediaIsPlaying", [id]); }
    function reqDownMediaSetIsPlaying(setId) { record("reqDownMediaSetIsPlaying", [setId]); }
    function reqDeleteOneDownMedia(id, setId) { record("reqDeleteOneDownMedia", [id, setId === undefined ? "" : setId]); }
    // One argument sends the deletion; three or four only announce it, at once, as the model does.
    function reqDeleteOneDownMediaSet(a, b, c, d) {
        if (arguments.length === 1) {
            record("reqDeleteOneDownMediaSet", [a]);
            return;
        }
        record("reqDeleteOneDownMediaSet", [a, b, c]);
        sigReqDeleteOneDownMediaSet(a, b, c, d === undefined ? false : d);
    }
    function reqGetDownMediaListByMediaSetId(setId) { record("reqGetDownMediaListByMediaSetId", [setId]); }
    function reqDownSettingInfo() { record("reqDownSettingInfo", []); }
    function reqCheckDownSettingPath(path) { record("reqCheckDownSettingPath", [path]); return folderUsable; }
    function reqSetDownSettingInfo(json) { record("reqSetDownSettingInfo", [json]); }
    function reqChangeDownPath(path) { record("reqChangeDownPath", [path]); }
    function reqSelectDownFloder(path) { record("reqSelectDownFloder", [path]); }
    function setDownNotTip(notTip) { record("setDownNotTip", [notTip]); }
    function reqAddOneDownMedia(text) { record("reqAddOneDownMedia", [text]); }
    function reqStartDownLoadVideos() { record("reqStartDownLoadVideos", []); }
    function reqClearSelectDownVideoInfo() { record("reqClearSelectDownVideoInfo", []); selection = {}; }
    function reqSaveSelectDownVideoInfo(key, value) {
        record("reqSaveSelectDownVideoInfo", [key, value]);
        if (key !== "" && value !== "" && selection[key] === undefined)
            selection[key] = value;
    }
    function reqDeleteSelectDownVideoInfo(key) {
        record("reqDeleteSelectDownVideoInfo", [key]);
        delete selection[key];
    }
    function reqIsSelectedCurrentItem(key) { return key !== "" && selection[key] !== undefined; }
    function selectedKeys() { return Object.keys(selection).sort(); }
}
