import QtQuick 2.5
import QtTest 1.1
import ComMediaData 1.0
import "standins"

// The live panel's day strip where a day lasts 23 or 25 hours: run under TZ=Europe/Berlin.
Item {
    id: scene
    width: 320
    height: 700

    CommonModelStandin { id: cm_server }
    ComMediaData { id: media_server }

    TestCase {
        name: "LiveWeekDays"
        when: windowShown

        function test_everyDayStartsAtLocalMidnight_data() {
            return [
                { tag: "clocks go forward", year: 2024, month: 2, day: 31 },
                { tag: "clocks go back", year: 2024, month: 9, day: 27 },
                { tag: "day after the change", year: 2024, month: 3, day: 1 }
            ];
        }
        function test_everyDayStartsAtLocalMidnight(data) {
            var c = Qt.createComponent("qrc:/qml/playerviewmodule/LiveVideoTabSource.qml");
            compare(c.status, Component.Ready, c.errorString());
            var source = createTemporaryObject(c, scene);
            verify(source);
            var today = new Date(data.year, data.month, data.day, 0, 0, 0).getTime() / 1000;
            source.buildWeek(today);
            var days = source.days;
            compare(days.length, 7);
            compare(days[5].time, today);
            compare(days[5].title, "今天");
            for (var i = 0; i < 7; ++i) {
                var d = new Date(days[i].time * 1000);
                var expected = new Date(data.year, data.month, data.day - 5 + i, 0, 0, 0);
                compare(d.getTime(), expected.getTime(), "day " + i);
                if (i !== 5)
                    compare(days[i].title, (expected.getMonth() + 1) + "月" + expected.getDate() + "日");
            }
        }
    }
}
