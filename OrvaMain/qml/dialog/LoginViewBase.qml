import QtQuick 2.5
import UrlManager 1.0
import "../javascript/UrlUtil.js" as URLUTIL

// What both login views share: their ground and the agreement links under them.
Rectangle {
    id: root

    property bool bPlayer: false

    // Asks the login dialog to close, before a request that opens another dialog.
    signal sigCloseDialog()

    // A link only for a plain web address from the configuration; anything else is shown as text.
    function agreementLink(urlType, label) {
        return URLUTIL.linkHtml(uc_server.reqGetMainUrl(urlType), label);
    }
    function agreementText(lead) {
        return URLUTIL.escapeHtml(lead)
            + agreementLink(UrlManager.USERCENTER_SERVICE_AGREEMENT_URL, "《服务协议》") + "与"
            + agreementLink(UrlManager.USERCENTER_PRIVACY_AGREEMENT_URL, "《隐私政策》")
            + agreementLink(UrlManager.USERCENTER_CHILDREN_PRIVACY_PROTECTION_URL, "《儿童隐私保护指引》");
    }
    function openAgreement(link) {
        if (URLUTIL.isWebAddress(link))
            uc_server.reqOpenUrlWithBrower(link);
    }
    function openRegistration() {
        var inPlayer = root.bPlayer;
        root.sigCloseDialog();
        uc_server.reqRegisterWidget(101, inPlayer);
    }

    width: parent ? parent.width : 0
    color: "#414552"
}
