import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4

// A calendar whose navigation bar holds a year and a month picker.
Calendar {
    id: root

    property string month: {
        var m = new Date().getMonth() + 1;
        return m < 10 ? "0" + m : "" + m;
    }
    readonly property int __thisYear: new Date().getFullYear()

    width: 180
    height: 200

    ListModel { id: yearModel }
    ListModel { id: monthModel }

    Component.onCompleted: {
        for (var y = __thisYear; y > __thisYear - 100; --y)
            yearModel.append({ "fieldName": "" + y });
        for (var m = 1; m <= 12; ++m)
            monthModel.append({ "fieldName": "" + m });
        yearBox.comboBoxModel = yearModel;
        monthBox.comboBoxModel = monthModel;
    }

    CustomComboBox {
        id: yearBox
        objectName: "yearBox"
        x: 13
        y: 5
        width: 80
        height: 180
        validator: IntValidator { bottom: root.__thisYear - 99; top: root.__thisYear }
        onSelected: {
            var y = parseInt(strName, 10);
            if (!isNaN(y))
                root.visibleYear = y;
        }
    }

    CustomComboBox {
        id: monthBox
        objectName: "monthBox"
        x: 105
        y: 5
        width: 64
        height: 180
        value: root.month
        onSelected: {
            var m = parseInt(strName, 10);
            if (m >= 1 && m <= 12)
                root.visibleMonth = m - 1;
        }
    }

    style: CalendarStyle {
        gridVisible: false
        navigationBar: Rectangle {
            height: 28
            color: "#505560"
        }
        dayOfWeekDelegate: Rectangle {
            implicitWidth: 22
            implicitHeight: 22
            color: "#505560"
            Text {
                anchors.centerIn: parent
                text: ["日", "一", "二", "三", "四", "五", "六"][styleData.dayOfWeek]
                color: "white"
            }
        }
        dayDelegate: Rectangle {
            color: styleData.selected ? "#019BE5" : "white"
            border.color: styleData.hovered || styleData.selected ? "#019BE5" : "white"
            Text {
                anchors.centerIn: parent
                text: styleData.date.getDate()
                color: styleData.selected ? "white"
                       : (styleData.valid && styleData.visibleMonth ? "black" : "#C5C5C5")
            }
        }
    }
}
