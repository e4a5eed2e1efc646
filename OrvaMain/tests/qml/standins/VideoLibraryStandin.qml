import QtQuick 2.5

// Records the catalogue requests of the video-library page; tests emit the replies.
RecordingStandin {
    signal sigSetMediaLibRootData(string errMsgStr, string errTypeStr, string jsonMediaLib)
    signal sigSetMediaLibNodeData(string errMsgStr, string errTypeStr, string strNodeId, string jsonMediaLibTree)
    signal sigSetVideoLibPageData(string errMsgStr, string errTypeStr, string strNodeId, string jsonMediaLibTree)

    function reqGetMediaLibRootData() { record("reqGetMediaLibRootData", []); }
    function reqGetMediaLibNodeData(strNodeId) { record("reqGetMediaLibNodeData", [strNodeId]); }
    function reqGetCatalogStr_VMSSet(strVid, indexPage, videolibtype) {
        record("reqGetCatalogStr_VMSSet", [strVid, indexPage, videolibtype]);
    }
}
