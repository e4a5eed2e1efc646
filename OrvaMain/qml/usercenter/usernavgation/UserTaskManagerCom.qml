import QtQuick 2.5
import "../../common"

// Stand-in until the user-centre navigation bar is built.
StandInPage {
    standInName: "UserTaskManagerCom.qml"
    property string currentPageName: ""
    property string userName: ""
    property string avatarUrl: ""

    signal emitChangePwd()
    signal emitChangeLogo()
    signal emitNavToPage(int page)

    function resetToFirstPage() {
        currentPageName = "";
    }
}
