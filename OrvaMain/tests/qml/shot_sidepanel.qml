import QtQuick 2.5
import QtTest 1.1
import ComMediaData 1.0
import "standins"

// Each on-demand view of the side panel, filled with fixture data whose pictures come from the
// fixture server, is drawn with its pictures.
Item {
    id: scene
    width: 300
    height: 700

    CommonModelStandin { id: cm_server }
    ComMediaData { id: media_server }

    TestCase {
        name: "SidePanelScreenshots"
        when: windowShown

        function colours(image, x0, y0, w, h) {
            var seen = {};
            var count = 0;
            for (var y = y0; y < Math.min(image.height, y0 + h); y += 2) {
                for (var x = x0; x < Math.min(image.width, x0 + w); x += 2) {
                    var key = String(image.pixel(x, y));
                    if (!seen[key]) {
                        seen[key] = true;
                        ++count;
                    }
                }
            }
            return count;
        }
        function items(prefix, count) {
            var out = [];
            for (var i = 0; i < count; ++i)
                out.push({ "guid": prefix + i, "title": "节目 " + (i + 1), "image": fixturePictures + "poster.png",
                           "image1": fixturePictures + "poster.png", "length": "10:00", "vduration": 600 + i,
                           "vip_flag": i === 1 ? "2" : "0", "likeCount": String(i) });
            return out;
        }
        function page(list) {
            return JSON.stringify({ "data": { "list": list } });
        }

        function test_viewsAreDrawn_data() {
            return [
                { tag: "single video", file: "SingleVideoView.qml", poster: "recommendItem0",
                  p1: JSON.stringify({ "title": "单视频", "brief": "简介" }), p2: page(items("r", 4)), p3: "" },
                { tag: "series", file: "ProgramVideoView.qml", poster: "aspectItem0",
                  p1: JSON.stringify({ "data": { "id": "S", "title": "剧集", "total": "45", "list": items("e", 45) } }),
                  p2: page(items("h", 2)), p3: page(items("r", 2)) },
                { tag: "column", file: "ColumnVideoView.qml", poster: "aspectItem0",
                  p1: JSON.stringify({ "data": { "id": "C", "title": "栏目", "total": "8", "list": items("c", 8) } }),
                  p2: page(items("h", 2)), p3: page(items("r", 2)) },
                { tag: "user-built set", file: "CustomizeVideoView.qml", poster: "customizeItem0",
                  p1: JSON.stringify({ "code": 200, "data": { "title": "我的", "videoList": items("u", 4) } }), p2: "", p3: "" },
                { tag: "media account", file: "MediumVideoView.qml", poster: "mediumVideo0",
                  p1: JSON.stringify({ "data": items("m", 4) }),
                  p2: JSON.stringify({ "data": { "logoImg": fixturePictures + "avatar.png", "besubscribed": "12",
                                                 "vtotal": "4", "mediaName": "媒体号", "mediaId": "M" } }), p3: "M" }
            ];
        }
        function test_viewsAreDrawn(data) {
            var c = Qt.createComponent("qrc:/qml/playerviewmodule/" + data.file);
            compare(c.status, Component.Ready, c.errorString());
            var view = createTemporaryObject(c, scene);
            view.loadData(data.p1, data.p2, data.p3);
            var entry = findChild(view, data.poster);
            verify(entry, data.poster);
            var poster = findChild(entry, "poster");
            tryVerify(function () { return poster.status === Image.Ready; }, 5000, "the poster loads from the server");
            compare(String(poster.source), fixturePictures + "poster.png");
            waitForRendering(view, 2000);
            var image = grabImage(view);
            verify(colours(image, 0, 0, view.width, view.height) > 1, "the view is not one flat colour");
            var p = poster.mapToItem(view, 0, 0);
            verify(colours(image, Math.floor(p.x), Math.floor(p.y), poster.width, poster.height) > 4,
                   "the poster is drawn");
        }
    
        function test_liveViewIsDrawn() {
            cm_server.serviceTime = 1700000000;
            var today = media_server.getOneDayZeroSecond(1700000000);
            var day = [];
            for (var i = 0; i < 12; ++i)
                day.push({ "programStartTime": i * 7200, "programEndTime": (i + 1) * 7200, "programTitle": "节目 " + (i + 1),
                           "vid": "", "vsid": "", "isBook": i === 10 ? "1" : "0" });
            pc_server.livePrograms = {};
            pc_server.livePrograms[String(today)] = JSON.stringify(day);
            var c = Qt.createComponent("qrc:/qml/playerviewmodule/LiveVideoView.qml");
            compare(c.status, Component.Ready, c.errorString());
            var view = createTemporaryObject(c, scene);
            view.loadData(JSON.stringify({ "channelName": "综合频道", "vipFlag": "0" }),
                          JSON.stringify({ "list": [{ "name": "栏目", "img": fixturePictures + "poster.png", "vsid": "v" }] }), "ch");
            media_server.sigRefreshProgramItemStatus(String(today + 3 * 7200), "ch");
            var row = findChild(view, "programme3");
            verify(row);
            verify(row.bPlaying);
            waitForRendering(view, 2000);
            var image = grabImage(view);
            verify(colours(image, 0, 0, view.width, view.height) > 1, "the view is not one flat colour");
            var p = row.mapToItem(view, 0, 0);
            verify(colours(image, Math.floor(p.x), Math.floor(p.y), row.width, row.height) > 2, "the playing row is drawn");
        }

        function test_multiAngleViewIsDrawn() {
            var angles = [];
            for (var i = 0; i < 6; ++i)
                angles.push({ "guid": "g" + i, "title": "视角 " + (i + 1), "type": "0", "vip_flag": i === 1 ? "2" : "0",
                              "showImage": fixturePictures + "poster.png" });
            var c = Qt.createComponent("qrc:/qml/playerviewmodule/MultiAngleView.qml");
            compare(c.status, Component.Ready, c.errorString());
            var view = createTemporaryObject(c, scene);
            view.loadData("item", JSON.stringify({ "data": { "base": { "title": "多视角赛事", "summary": "简介文字" },
                                                            "live": angles, "tabs": [] } }));
            var tile = findChild(view, "angle3");
            verify(tile);
            verify(!findChild(view, "angle4"), "four tiles until more are asked for");
            var picture = findChild(tile, "anglePicture");
            tryVerify(function () { return picture.status === Image.Ready; }, 5000, "the angle picture loads from the server");
            waitForRendering(view, 2000);
            var image = grabImage(view);
            verify(colours(image, 0, 0, view.width, view.height) > 1, "the view is not one flat colour");
            var p = tile.mapToItem(view, 0, 0);
            verify(colours(image, Math.floor(p.x), Math.floor(p.y), tile.width, tile.height) > 4, "the tile is drawn");
        }

        function test_matchViewIsDrawn() {
            pa_server.serviceTime = 1700000000;
            var c = Qt.createComponent("qrc:/qml/playerviewmodule/PlayerMatchView.qml");
            compare(c.status, Component.Ready, c.errorString());
            var view = createTemporaryObject(c, scene);
            view.loadData(JSON.stringify({ "id": "m", "leagueName": "联赛", "gameRound": "第3轮", "gameName": "甲对乙",
                                           "gameStatus": 3, "statusDesc": "已结束", "startTime": "2023-11-14 20:00:00",
                                           "homeName": "甲队", "guestName": "乙队", "homeFullScore": "3", "guestFullScore": "1",
                                           "homePicUrl": fixturePictures + "avatar.png", "guestPicUrl": fixturePictures + "poster.png",
                                           "commentator": "解说员", "liveList": [], "tabList": [],
                                           "videoList": [{ "originalId": "o1", "title": "集锦", "img": fixturePictures + "poster.png" }] }));
            view.stopTimer();
            var home = findChild(view, "homePicture");
            verify(home);
            tryVerify(function () { return home.status === Image.Ready; }, 5000, "the team picture loads from the server");
            compare(findChild(view, "score").text, "3 - 1");
            waitForRendering(view, 2000);
            var image = grabImage(view);
            verify(colours(image, 0, 0, view.width, view.height) > 1, "the view is not one flat colour");
            var p = home.mapToItem(view, 0, 0);
            verify(colours(image, Math.floor(p.x), Math.floor(p.y), home.width, home.height) > 4, "the team picture is drawn");
        }
}
}
