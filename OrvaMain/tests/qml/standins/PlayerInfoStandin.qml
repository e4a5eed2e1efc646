import QtQuick 2.5

// Records the pages' calls of the side-information model; tests emit its answers.
RecordingStandin {
    signal sigMenuShowFeedbackDialog()
    signal sigHotWordList(string errMsgStr, string strHotWord)
    signal sigAssociationalWordList(string errMsgStr, string strAssociationalWord)
    signal sigMenuShowVersionCheckDialog()
    signal sigHasLaunch()
    signal sigFeedbackInfo(string listType)
    signal sigFeedbackResult(string strCode, string strMsg)
    signal sigShowPannel()
    signal sigOrvaIsNeedUpdate(bool isUpdate, int updateType, string updateMsg, string updateUrl)

    // Answers of the synchronous feedback calls, set by the tests.
    property int checkedCount: 0
    property bool emailAccepted: true
    // File sizes by address; reqFileInfo answers for the addresses it knows.
    property var fileSizes: ({})

    function reqMenuShowFeedbackDialog() { record("reqMenuShowFeedbackDialog", []); }
    function reqShowHotWordInfo() { record("reqShowHotWordInfo", []); }
    function reqShowAssociationalWordInfo(word) { record("reqShowAssociationalWordInfo", [word]); }
    function reqOrvaIsNeedUpdate() { record("reqOrvaIsNeedUpdate", []); }
    function reqGetFeedbackInfo() { record("reqGetFeedbackInfo", []); }
    function reqSaveFeedbackId(id, checked) { record("reqSaveFeedbackId", [id, checked]); }
    function reqGetFeedCheckedCount() { record("reqGetFeedCheckedCount", []); return checkedCount; }
    function reqCheckEmail(email) { record("reqCheckEmail", [email]); return emailAccepted; }
    function reqFileInfo(json) {
        record("reqFileInfo", [json]);
        var out = [];
        var data = JSON.parse(json).data;
        for (var i = 0; i < data.length; ++i) {
            if (fileSizes[data[i]] !== undefined)
                out.push({ "size": fileSizes[data[i]], "isFile": true, "isReadable": true, "url": data[i] });
        }
        return JSON.stringify(out);
    }
    function reqSetFeedbackInfo(content, email, tel, picture) {
        record("reqSetFeedbackInfo", [content, email, tel, picture]);
    }
    // As the model: the panel signal follows at once.
    function reqShowPannel() { record("reqShowPannel", []); sigShowPannel(); }
    function reqShowEPGListByChannelInfo(programInfo, date) { record("reqShowEPGListByChannelInfo", [programInfo, date]); }

    // The programme guide and the live comments.
    signal sigEPGInfo(string epgInfo)
    signal sigEPGDataInfo(string dataInfo)
    signal sigLiveTalkInfo(string strType, string messageInfo)
    signal sigRunChartviewTimer(bool isRun)
    function reqEPGDataInfo() { record("reqEPGDataInfo", []); }
    function reqLoadMoreChatComment(itemId, page, count) { record("reqLoadMoreChatComment", [itemId, page, count]); }
    function reqSendMessageToService(message) { record("reqSendMessageToService", [message]); }
    function reqSendAgreeToService(pid, tid) { record("reqSendAgreeToService", [pid, tid]); }
    function reqSendReplyMessageToService(pid, tid, message) { record("reqSendReplyMessageToService", [pid, tid, message]); }
    // As the model: the timer signal follows at once.
    function reqRunChartviewTimer(isRun) { record("reqRunChartviewTimer", [isRun]); sigRunChartviewTimer(isRun); }
}
