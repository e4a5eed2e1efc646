import QtQuick 2.5

// Records the pages' calls of the side-information model; tests emit its answers.
RecordingStandin {
    signal sigMenuShowFeedbackDialog()
    signal sigHotWordList(string errMsgStr, string strHotWord)
    signal sigAssociationalWordList(string errMsgStr, string strAssociationalWord)
    signal sigMenuShowVersionCheckDialog()
    signal sigHasLaunch()

    function reqMenuShowFeedbackDialog() { record("reqMenuShowFeedbackDialog", []); }
    function reqShowHotWordInfo() { record("reqShowHotWordInfo", []); }
    function reqShowAssociationalWordInfo(word) { record("reqShowAssociationalWordInfo", [word]); }
    function reqOrvaIsNeedUpdate() { record("reqOrvaIsNeedUpdate", []); }
}
