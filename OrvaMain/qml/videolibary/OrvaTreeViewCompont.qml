import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT
import "../javascript/UrlUtil.js" as URLUTIL

// One list of nodes: each node is its row, its shown children one level deeper, and the link
// that asks for the next page of them.
Column {
    id: list

    property var tree
    property ListModel listModel
    property int level: 0
    property var parentNode: null
    property string parentLabel: ""
    // The row clicked last in this list, and the node whose "more" link was clicked last.
    property var clickedRow: null
    property var moreNode: null

    readonly property int pageSize: 20

    width: TOOLKIT.STYLE.ORVA_VIDEOLIST_WIDTH

    Repeater {
        model: list.listModel

        delegate: Column {
            id: node

            readonly property var record: JSON.parse(model.json)
            readonly property string vid: record.vid === undefined ? "" : String(record.vid)
            readonly property int level: list.level + 1
            readonly property bool isFolder: Number(record.haschildren) === 1
            readonly property bool isLive: record.firetype !== undefined && Number(record.firetype) === 0
            readonly property string kind: record.type === undefined ? "" : String(record.type)
            readonly property int libType: record.videolibtype === undefined ? 0 : Number(record.videolibtype)
            readonly property string label: {
                var text = isLive ? record.title : record.catalogname;
                return text === undefined || text === null ? "" : String(text);
            }
            readonly property bool styled: Number(record.style) === 1
                                           || (list.parentNode !== null && Number(list.parentNode.record.style) === 1)
            property var received: []
            property bool expanded: false
            property bool loading: false
            property bool moreVisible: false
            property bool pageAsked: false

            width: list.width

            ListModel { id: shownModel }
            property alias shownModel: shownModel

            function requestObject() {
                return JSON.stringify({
                    "vid": node.vid,
                    "parentId": record.contenturl === undefined ? "" : String(record.contenturl),
                    "channelSign": record.channelSign === undefined ? "" : String(record.channelSign),
                    "videolibtype": node.libType
                });
            }

            function toggle() {
                if (loading)
                    return;
                if (list.clickedRow && list.clickedRow !== node)
                    list.clickedRow.loading = false;
                list.clickedRow = node;
                list.tree.currentItem = node;
                list.tree.currentNode = node;
                body.forceActiveFocus();
                if (expanded) {
                    expanded = false;
                    shownModel.clear();
                    moreVisible = false;
                    return;
                }
                loading = true;
                shownModel.clear();
                moreVisible = false;
                vl_server.reqGetMediaLibNodeData(requestObject());
            }

            // Shows the next batch of received children. Live lists come whole; other lists by
            // pages, the link offered only while the last batch was a full page.
            function showChildren() {
                var start = shownModel.count;
                var end = received.length;
                var paged = libType !== 1 && libType !== 5;
                if (paged)
                    end = Math.min(start + list.pageSize, received.length);
                for (var i = start; i < end; ++i)
                    shownModel.append({ "json": JSON.stringify(received[i]) });
                var batch = end - start;
                moreVisible = paged && shownModel.count > 0 && shownModel.count % list.pageSize === 0
                              && batch === list.pageSize;
                pageAsked = false;
                expanded = true;
                loading = false;
                list.tree.isLoading = false;
            }

            function askNextPage() {
                if (pageAsked || !moreVisible)
                    return;
                pageAsked = true;
                list.moreNode = node;
                vl_server.reqGetCatalogStr_VMSSet(node.vid, Math.floor(shownModel.count / list.pageSize) + 1, libType);
            }

            function play() {
                list.tree.setPlayingId(node.vid);
                var parentId = list.parentNode !== null ? list.parentNode.vid : "";
                var info = {
                    "Url": textOf(record.playurl),
                    "id": node.vid,
                    "title": node.label,
                    "type": record.haschildren === undefined ? 0 : Number(record.haschildren),
                    "sortId": textOf(record.sortId),
                    "startTime": record.startTime === undefined ? 0 : record.startTime,
                    "vsetId": textOf(record.vsetid),
                    "videoType": record.firetype === undefined ? 2 : Number(record.firetype),
                    "videoInfo": textOf(record.title),
                    "parentId": parentId,
                    "channelSign": textOf(record.channelSign),
                    "videolibtype": node.libType,
                    "ptime": textOf(record.ptime),
                    "vipFlag": record.vipFlag === undefined ? -1 : Number(record.vipFlag),
                    "liveType": node.kind
                };
                var text = JSON.stringify(info);
                pa_server.reqPlayVideoLibraryMedia(text);
                pa_server.reqClickEvent(JSON.stringify({
                    "item": node.label,
                    "path": "视频库-" + list.parentLabel + "-" + node.label
                }));
                console.log(text);
                list.tree.markedRow = body;
            }

            function textOf(value) {
                return value === undefined || value === null ? "" : String(value);
            }

            function clicked(isDouble) {
                if (kind === "7" || kind === "11") {
                    var url = textOf(record.url);
                    // Only plain web addresses from the catalogue are opened.
                    if (!URLUTIL.isWebAddress(url))
                        return;
                    if (kind === "7")
                        cm_server.reqChangeCurrentTab(TOOLKIT.ENUM.ORVA_MAINPAGE, TOOLKIT.ENUM.ORVA_LIBRARY_TAB, url);
                    else
                        uc_server.reqOpenUrlWithBrower(url);
                    if (!isDouble)
                        list.tree.markedRow = body;
                    return;
                }
                if (isFolder) {
                    toggle();
                    return;
                }
                if (!isDouble && list.tree.markedRow === body)
                    return;
                play();
            }

            OrvaTreeViewItemBody {
                id: body
                objectName: "treeRow_" + node.vid
                node: node
                tree: list.tree
            }

            Loader {
                id: childrenLoader
                width: list.width
                visible: node.expanded
                // The list loads itself by file: a type may not hold itself directly.
                source: node.expanded || node.shownModel.count > 0 ? "OrvaTreeViewCompont.qml" : ""
                onLoaded: {
                    item.tree = list.tree;
                    item.level = node.level;
                    item.parentNode = node;
                    item.parentLabel = Qt.binding(function () { return node.label; });
                    item.listModel = node.shownModel;
                }
            }

            Item {
                id: moreLink
                objectName: "moreLink_" + node.vid
                width: list.width
                height: node.moreVisible ? 20 : 2
                visible: node.expanded && node.moreVisible

                Text {
                    x: 56
                    anchors.verticalCenter: parent.verticalCenter
                    text: " 更多..."
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    color: moreArea.pressed ? TOOLKIT.STYLE.app_mediaLib_item_font_selectColor
                           : moreArea.containsMouse ? TOOLKIT.STYLE.app_mediaLib_item_font_hoverColor
                                                    : TOOLKIT.STYLE.app_mediaLib_item_font_normalColor
                    MouseArea {
                        id: moreArea
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: node.askNextPage()
                    }
                }
            }

            Connections {
                target: vl_server
                function onSigSetMediaLibNodeData(errMsgStr, errTypeStr, strNodeId, jsonMediaLibTree) {
                    if (list.tree.currentItem !== node) {
                        node.loading = false;
                        return;
                    }
                    if (errMsgStr !== "1") {
                        console.debug("onSigSetMediaLibNodeData parse error:" + errTypeStr);
                        node.showChildren();
                        return;
                    }
                    if (strNodeId !== node.vid)
                        return;
                    var children;
                    try {
                        children = JSON.parse(jsonMediaLibTree);
                    } catch (e) {
                        return;
                    }
                    if (!Array.isArray(children))
                        return;
                    list.tree.isLoading = true;
                    node.received = children;
                    for (var i = 0; i < children.length; ++i)
                        media_server.setChannelVipFlat(node.textOf(children[i].vid),
                                                       children[i].vipFlag === undefined ? -1 : Number(children[i].vipFlag));
                    node.showChildren();
                }
                function onSigSetVideoLibPageData(errMsgStr, errTypeStr, strNodeId, jsonMediaLibTree) {
                    if (errMsgStr !== "1") {
                        node.pageAsked = false;
                        console.debug("onSigSetVideoLibPageData parse error:" + errTypeStr);
                        return;
                    }
                    if (list.moreNode !== node || strNodeId !== node.vid)
                        return;
                    var page;
                    try {
                        page = jsonMediaLibTree === "" ? [] : JSON.parse(jsonMediaLibTree);
                    } catch (e) {
                        node.pageAsked = false;
                        return;
                    }
                    if (!Array.isArray(page))
                        page = [];
                    node.received = node.received.concat(page);
                    node.showChildren();
                }
            }
        }
    }
}
