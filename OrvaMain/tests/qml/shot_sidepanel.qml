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
    }
}
