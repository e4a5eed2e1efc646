import QtQuick 2.5
import "../playerviewmodule"

// The live-comment tab of a multi-angle event.
CommentTab {
    function initData(itemId) {
        strItemId = itemId === undefined || itemId === null ? "" : String(itemId);
    }
}
