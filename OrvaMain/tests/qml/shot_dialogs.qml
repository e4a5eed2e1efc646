import QtQuick 2.5
import QtTest 1.1

// Each dialog drawn with stand-in data: the picture is not blank and its title shows.
Item {
    id: scene
    width: 1000
    height: 700

    Item { id: host; anchors.fill: parent }

    TestCase {
        name: "DialogScreenshots"
        when: windowShown

        function fixture(name) {
            return String(Qt.resolvedUrl("fixtures/" + name)).replace(/^file:\/\//, "");
        }
        function create(file, properties) {
            var c = Qt.createComponent(file.indexOf("qrc:") === 0 ? file : "qrc:/qml/dialog/" + file);
            compare(c.status, Component.Ready, c.errorString());
            return createTemporaryObject(c, host, properties || {});
        }
        // More than one colour among the pixels of a rectangle of the picture.
        function colours(image, x0, y0, w, h) {
            var seen = {};
            var count = 0;
            var step = Math.max(1, Math.floor(Math.min(w, h) / 40));
            for (var y = Math.max(0, Math.floor(y0)); y < Math.min(image.height, y0 + h); y += step) {
                for (var x = Math.max(0, Math.floor(x0)); x < Math.min(image.width, x0 + w); x += step) {
                    var key = String(image.pixel(x, y));
                    if (!seen[key]) {
                        seen[key] = true;
                        ++count;
                    }
                }
            }
            return count;
        }

        function test_dialog_data() {
            return [
                { tag: "feedback", file: "DialogFeedback.qml", window: true, title: "用户反馈" },
                { tag: "feedback warning", file: "UserFeedbackWarningDialog.qml", title: "登录提示" },
                { tag: "comment notice", file: "UserChatViewWarningDialog.qml", title: "提示" },
                { tag: "no network", file: "DialogHaveNoNetworkTip.qml", title: "网络提示" },
                { tag: "warning window", file: "DialogWarning.qml", window: true, title: "提示",
                  titleName: "warningTitle", properties: { "dialogContent": "内容" } },
                { tag: "shortcut warning", file: "DialogShorcutWarningMsg.qml", window: true, title: "提示",
                  titleName: "warningTitle" },
                { tag: "info message", file: "DialogInfoMessage.qml", title: "删除" },
                { tag: "delete", file: "UserDeleteDialog.qml", title: "删除" },
                { tag: "confirm", file: "UserConfirmDialog.qml", title: "删除" },
                { tag: "feedback panel", file: "UserFeedbackPanel.qml", plain: true, title: "提交成功",
                  titleName: "panelText", show: function (item) { item.show("提交成功"); } },
                { tag: "toast", file: "PromptMessage.qml", plain: true, title: "已收藏", titleName: "promptText",
                  show: function (item) { item.showMessage("已收藏", 60); } },
                { tag: "login, account", file: "UserLoginDialog.qml", title: "手机短信登录", titleName: "smsTab",
                  type: "1" },
                { tag: "login, qr code", file: "UserLoginDialog.qml", title: "合作账户登录", titleName: "outsideTitle", type: "2",
                  after: function () { uc_server.sigSetLoginQRCodeUrl(fixture("qrcode.png"), "Q"); } },
                { tag: "puzzle", file: "PicVerification.qml", title: "请完成安全验证",
                  after: function () {
                      uc_server.sigSetLoginPicPuzzle(JSON.stringify({
                          "origin_image_data": fixture("puzzle_background.png"),
                          "block_image_data": fixture("puzzle_piece.png"), "secret_key": "k", "token": "t" }));
                  } },
                { tag: "slider", file: "PicSlider.qml", plain: true, title: "向右滑动完成验证", titleName: "sliderHint",
                  properties: { "width": 310 } },
                { tag: "mobile binding", file: "UserAuth.qml", title: "实名认证" },
                { tag: "login prompt", file: "UserLoginPromptDialog.qml", title: "登录提示" },
                { tag: "login warning", file: "UserLoadWarningDialog.qml", title: "登录提示" },
                { tag: "settings", file: "DialogSystemSetting.qml", title: "常规设置", titleName: "generalTab" },
                { tag: "about", file: "DialogSystemAbout.qml", title: "关于" },
                { tag: "version check", file: "DialogSystemVersionCheck.qml", title: "版本检测" },
                { tag: "timed shutdown", file: "DialogSystemTimerShutDown.qml", title: "定时关机" },
                { tag: "shutdown notice", file: "DialogShutDownComputerMsg.qml", window: true, title: "定时关机",
                  properties: { "tickInterval": 3600000 } },
                { tag: "shutdown warning", file: "DialogShutDownWarning.qml", window: true, title: "提示",
                  titleName: "warningTitle" },
                { tag: "password", file: "DialogModifyUserPassword.qml", title: "修改密码" },
                { tag: "profile", file: "DialogModifyUserData.qml", title: "修改信息",
                  properties: { "userId": "u", "userNickName": "会员昵称", "userLogoUrl": "" } },
                { tag: "picture", file: "DialogModifyUserLogo.qml", title: "修改头像",
                  after: function (item) {
                      item.fileChosen(Qt.resolvedUrl("fixtures/qrcode.png"));
                      tryCompare(findChild(item, "cropPicture"), "status", Image.Ready, 3000);
                  } },
                { tag: "registration", file: "DialogRegister.qml", title: "注册" },
                { tag: "screenshot", file: "DialogCaptureImage.qml", window: true, title: "截图分享", titleName: "warningTitle" },
                { tag: "navigation panel, member", file: "qrc:/qml/usercenter/usernavgation/UserTaskManagerCom.qml",
                  plain: true, title: "会员昵称", titleName: "nickName", properties: { "width": 1000, "height": 187 },
                  show: function (item) {
                      uc_server.sigLogin("1", "", "acc", "会员昵称", "", "1", "402713");
                      uc_server.sigVipUserInfo(JSON.stringify({ "code": 10000, "data": { "memberPayCardsRelationRespList":
                          [{ "type": 2, "orderStatus": 2, "isAutoPay": false, "expiredTime": 1798819200000 }] } }));
                  } }
            ];
        }
        function test_dialog(data) {
            uc_server.defaultLoginType = data.type || "1";
            var item = create(data.file, data.properties);
            var surface;
            if (data.window) {
                if (item.open)
                    item.open();
                tryCompare(item.contentItem, "width", item.width, 3000);
                surface = item.contentItem;
            } else if (data.plain) {
                if (data.show)
                    data.show(item);
                surface = item;
            } else {
                item.open();
                surface = findChild(item, "dialogBody");
                tryCompare(surface, "visible", true, 2000);
            }
            if (data.after)
                data.after(item);
            var title = findChild(surface, data.titleName || "headerTitle");
            verify(title !== null, "the title item");
            verify(String(title.text).indexOf(data.title) === 0, title.text);
            wait(50);
            waitForRendering(surface, 3000);
            var image = grabImage(surface);
            verify(colours(image, 0, 0, image.width, image.height) > 1, "more than one colour");
            var corner = title.mapToItem(surface, 0, 0);
            verify(title.visible && title.width > 0 && title.height > 0, "the title shows");
            verify(corner.x >= 0 && corner.y >= 0 && corner.x + title.width <= surface.width + 1
                   && corner.y + title.height <= surface.height + 1, "the title lies inside the dialog");
            verify(colours(image, corner.x, corner.y, title.width, title.height) > 1, "the title is drawn");
        }
    }
}
