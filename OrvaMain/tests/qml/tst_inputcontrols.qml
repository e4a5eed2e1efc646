import QtQuick 2.5
import QtTest 1.1
import "qrc:/qml/control"

Item {
    id: scene
    width: 800
    height: 600

    Component {
        id: inputComponent
        OrvaComInput {
            x: 100
            y: 100
        }
    }

    Component {
        id: spinComponent
        Item {
            property alias spin: theSpin
            property alias elsewhere: otherField
            width: 300
            height: 60
            ComTimeSpin {
                id: theSpin
            }
            TextInput {
                id: otherField
                x: 200
                width: 50
                height: 20
            }
        }
    }

    Component {
        id: comboComponent
        CustomComboBox {
            property var picks: []
            x: 50
            y: 50
            comboBoxModel: ListModel {
                ListElement { fieldName: "alpha" }
                ListElement { fieldName: "beta" }
                ListElement { fieldName: "gamma" }
            }
            onSelected: picks = picks.concat([strName])
        }
    }

    Component {
        id: calendarComponent
        OrvaCalendar {
            x: 300
            y: 50
        }
    }

    Component {
        id: dateComponent
        OrvaCalendarComboBox {
            property var picks: []
            x: 500
            y: 50
            width: 120
            height: 20
            value: "2020-04-05"
            onSelected: picks = picks.concat([strName])
        }
    }

    TestCase {
        name: "InputControls"
        when: windowShown

        function test_password_rule_data() {
            return [
                { tag: "5", length: 5, tip: true },
                { tag: "6", length: 6, tip: false },
                { tag: "20", length: 20, tip: false },
                { tag: "21", length: 21, tip: true },
                { tag: "empty", length: 0, tip: true },
            ];
        }
        function test_password_rule(d) {
            var input = createTemporaryObject(inputComponent, scene);
            var tip = findChild(input, "tipText");
            input.isValidatPwdRule("x".repeat(d.length));
            compare(tip.visible, d.tip);
        }

        function test_byte_length_data() {
            return [
                { tag: "two Latin letters and a Chinese one", value: "ab中", length: 4 },
                { tag: "null", value: null, length: 0 },
                { tag: "Latin-1 counts once", value: "é", length: 1 },
                { tag: "a number as text", value: 123, length: 3 },
            ];
        }
        function test_byte_length(d) {
            var input = createTemporaryObject(inputComponent, scene);
            compare(input.getBLen(d.value), d.length);
        }

        function test_chinese_data() {
            return [
                { tag: "chinese", value: "凯途影音", result: true },
                { tag: "mixed", value: "凯a", result: false },
                { tag: "punctuation", value: "凯。", result: false },
                { tag: "empty", value: "", result: true },
            ];
        }
        function test_chinese(d) {
            var input = createTemporaryObject(inputComponent, scene);
            compare(input.isChinese(d.value), d.result);
        }

        function test_input_shows_texts_plainly() {
            var input = createTemporaryObject(inputComponent, scene, { title: "<b>t</b>", info: "<i>i</i>" });
            compare(findChild(input, "titleLabel").textFormat, Text.PlainText);
            compare(findChild(input, "infoText").textFormat, Text.PlainText);
            compare(findChild(input, "tipText").textFormat, Text.PlainText);
            compare(findChild(input, "input").maximumLength, 20);
        }

        function typeInto(field, keys) {
            field.forceActiveFocus();
            field.selectAll();
            for (var i = 0; i < keys.length; ++i)
                keyClick(keys[i]);
        }

        function test_time_out_of_range_empties_then_zero_on_leaving() {
            var host = createTemporaryObject(spinComponent, scene);
            var hour = findChild(host.spin, "hourInput");
            compare(hour.text, "16");
            typeInto(hour, "24");
            compare(hour.text, "");
            host.elsewhere.forceActiveFocus();
            compare(hour.text, "00");
            compare(host.spin.nHour, 0);
        }

        function test_time_typed_in_range_is_kept() {
            var host = createTemporaryObject(spinComponent, scene);
            var minute = findChild(host.spin, "minInput");
            typeInto(minute, "45");
            compare(minute.text, "45");
            compare(host.spin.nMin, 45);
        }

        function test_time_steps_without_wrapping_data() {
            return [
                { tag: "up at 23", field: "hourInput", prop: "nHour", start: 23, button: "upButton", result: 23 },
                { tag: "down at 0", field: "hourInput", prop: "nHour", start: 0, button: "downButton", result: 0 },
                { tag: "up at 22", field: "hourInput", prop: "nHour", start: 22, button: "upButton", result: 23 },
                { tag: "up at 59 seconds", field: "secInput", prop: "nSec", start: 59, button: "upButton", result: 59 },
                { tag: "down minutes", field: "minInput", prop: "nMin", start: 10, button: "downButton", result: 9 },
            ];
        }
        function test_time_steps_without_wrapping(d) {
            var host = createTemporaryObject(spinComponent, scene);
            host.spin[d.prop] = d.start;
            var field = findChild(host.spin, d.field);
            field.forceActiveFocus();
            mouseClick(findChild(host.spin, d.button));
            verify(field.activeFocus);
            compare(host.spin[d.prop], d.result);
            compare(field.text, d.result < 10 ? "0" + d.result : "" + d.result);
        }

        function test_combo_starts_with_the_first_row() {
            var combo = createTemporaryObject(comboComponent, scene);
            compare(combo.value, "alpha");
        }

        function test_combo_row_click_data() {
            return [
                { tag: "row already shown", row: 0, picks: ["alpha"] },
                { tag: "another row", row: 2, picks: ["gamma", "gamma"] },
            ];
        }
        function test_combo_row_click(d) {
            var combo = createTemporaryObject(comboComponent, scene);
            mouseClick(findChild(combo, "comboArrow"));
            verify(combo.isExtend);
            combo.picks = [];
            // Rows are made once the opened list has its size.
            tryVerify(function () { return findChild(combo, "comboRow_" + d.row) !== null; }, 2000);
            mouseClick(findChild(combo, "comboRow_" + d.row));
            compare(combo.picks, d.picks);
            compare(combo.value, d.picks[0]);
            verify(!combo.isExtend);
        }

        function test_calendar_month_picker_shows_the_month() {
            var cal = createTemporaryObject(calendarComponent, scene);
            var months = findChild(cal, "monthBox");
            months.value = "1";
            compare(cal.visibleMonth, 0);
            months.value = "12";
            compare(cal.visibleMonth, 11);
        }

        function test_calendar_year_list() {
            var cal = createTemporaryObject(calendarComponent, scene);
            var years = findChild(cal, "yearBox");
            var model = years.comboBoxModel;
            var thisYear = new Date().getFullYear();
            compare(model.count, 100);
            compare(model.get(0).fieldName, "" + thisYear);
            compare(model.get(99).fieldName, "" + (thisYear - 99));
            years.value = "" + (thisYear - 5);
            compare(cal.visibleYear, thisYear - 5);
        }
    
        function test_date_field_drop_down() {
            var box = createTemporaryObject(dateComponent, scene);
            var calendar = findChild(box, "dateCalendar");
            mouseClick(findChild(box, "dateArrow"));
            verify(box.isExtend);
            compare(Qt.formatDate(calendar.selectedDate, "yyyy-MM-dd"), "2020-04-05");
            compare(calendar.visibleMonth, 3);
            box.picks = [];
            calendar.clicked(new Date(2021, 11, 24));
            compare(box.value, "2021-12-24");
            compare(box.picks, ["2021-12-24"]);
            verify(!box.isExtend);
        }

        function test_date_field_stays_shut_when_disabled() {
            var box = createTemporaryObject(dateComponent, scene, { isEnabled: false });
            mouseClick(findChild(box, "dateArrow"));
            verify(!box.isExtend);
        }
    }
}
