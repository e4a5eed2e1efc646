.import "../javascript/ToolKit.js" as TOOLKIT

// How the player page opens the download picker of a kind into its own dialog loader.
// Imported without .pragma library so that it reaches the page's models.

function pageFile(kind) {
    var e = TOOLKIT.ENUM;
    if (kind === e.DL_Single)
        return "DownLoadSingleVideoPage.qml";
    if (kind === e.DL_List || kind === e.DL_Column)
        return "DownLoadListPage.qml";
    if (kind === e.DL_Episode)
        return "DownLoadEpisodePage.qml";
    return "";
}

// Empties the loader and the model's selection, loads the page of the kind, opens it (the
// single-video page decides itself), and asks for the list.
function openPicker(loader, kind) {
    loader.source = "";
    // A loader that another dialog left inactive would not make the page.
    loader.active = true;
    uc_server.reqClearSelectDownVideoInfo();
    var file = pageFile(kind);
    if (file === "")
        return;
    loader.setSource("qrc:/qml/download/" + file, { "downloadType": kind });
    if (!loader.item)
        return;
    if (file === "DownLoadListPage.qml")
        loader.item.page = 1;
    if (kind === TOOLKIT.ENUM.DL_Single)
        loader.item.startAdding();
    else
        loader.item.open();
    pa_server.reqDownloadlistInfo();
}
