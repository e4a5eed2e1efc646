import QtQuick 2.5
import ".."
import "../driveritems.js" as Items

// Membership as a member meets it, over two starts of the program (ORVA_E2E_PHASE). "card":
// the logged-in user opens the user centre, 开通会员, 星河卡激活, and enters the demo card with
// the agreement ticked; then the membership line ("card"). "again": the next start, with the
// service kept running; what the window knows of the membership soon after the login
// ("started"), then the user centre's membership line ("centre").
AccountDriver {
    id: driver

    readonly property string phase: e2e.argument("PHASE")
    property real loggedAt: 0

    function navigation(name) {
        var page = centrePage();
        var nav = page ? Items.named(page, "userNavigation") : null;
        return nav ? Items.shownNamed(nav, name) : null;
    }
    function buyDialog() {
        var nav = centrePage() ? Items.named(centrePage(), "userNavigation") : null;
        var loader = nav ? Items.named(nav, "purchaseLoader") : null;
        return loader && loader.item ? loader.item : null;
    }
    function membership(kind) {
        var nav = Items.named(centrePage(), "userNavigation");
        note({ "event": kind, "line": nav.expiredTime, "status": nav.vipStatus, "badge": nav.isVip,
               "window": mainRoot.m_userInfoModel.m_vipOrderStatus });
    }

    function journey() {
        switch (step) {
        case "start":
            if (!loggedIn())
                return;
            loggedAt = e2e.now();
            go(phase === "card" ? "toCentre" : "soon");
            return;
        case "toCentre":
            openCentre("historyTab", "renew");
            return;
        case "renew":
            var renew = navigation("renewButton");
            if (!renew)
                return;
            click(renew, "renew");
            go("activate");
            return;
        case "activate":
            var dialog = buyDialog();
            var link = dialog ? Items.shownNamed(dialog, "activateLink") : null;
            if (!link)
                return;
            click(link, "activate");
            go("typeCard");
            return;
        case "typeCard":
            var panel = buyDialog() ? Items.shownNamed(buyDialog(), "cardActivationDialog") : null;
            if (!panel || !keyboardReady())
                return;
            typeInto(Items.shownNamed(panel, "cardCodeInput"), "20260001");
            typeInto(Items.shownNamed(panel, "cardVerifyInput"), "800001");
            note({ "event": "typed", "code": Items.named(panel, "cardCodeInput").text,
                   "verify": Items.named(panel, "cardVerifyInput").text,
                   "enabled": Items.named(panel, "redeemButton").enabled });
            click(Items.shownNamed(panel, "agreementCheck"), "agreement");
            click(Items.shownNamed(panel, "redeemButton"), "redeem");
            go("redeemed");
            return;
        case "redeemed":
            if (Items.named(centrePage(), "userNavigation").vipStatus !== 2)
                return;
            membership("card");
            go("end");
            return;
        // The window learns the membership with the login, without the user centre.
        case "soon":
            if (mainRoot.m_userInfoModel.m_vipOrderStatus !== 2 && e2e.now() - loggedAt < 5000)
                return;
            note({ "event": "started", "window": mainRoot.m_userInfoModel.m_vipOrderStatus,
                   "titleBar": Items.named(mainRoot, "titleBarUserCenterButton").nickName });
            openCentre("historyTab", "centre");
            return;
        case "centre":
            var nav = Items.named(centrePage(), "userNavigation");
            if (!nav || (nav.vipStatus !== 2 && e2e.now() - stepStart < 5000))
                return;
            membership("centre");
            go("end");
            return;
        case "end":
            finish("done");
            return;
        }
    }
}
