import QtQuick 2.5
import QtTest 1.1
import "qrc:/qml/common"

// Every item and control is compiled into the resources and can be created on its own.
TestCase {
    id: test
    name: "Resources"
    width: 400
    height: 400
    when: windowShown

    function test_component_creates_data() {
        var names = [
            "common/ComItem", "common/DelegateAbstract", "common/FontIconLoader",
            "common/FontTextLoader", "common/GridViewAbstract",
            "control/ComText", "control/ComIcon", "control/ComLine", "control/ComImage",
            "control/ComBaseImage", "control/ComCircleImage", "control/ComToolTip",
            "control/LineEditEx", "control/TextEditEx", "control/ComTextEdit",
            "control/OrvaComInput", "control/ComTimeSpin", "control/CustomComboBox",
            "control/ComboBoxEx", "control/OrvaCalendar", "control/OrvaCalendarComboBox",
            "control/ComScrollView",
            "control/ComButton", "control/ComRectButton", "control/ComRectButton2",
            "control/ComIconButton", "control/ComImageButton", "control/ComImageButton2",
            "control/ComButtonElide", "control/ComCheckBox", "control/ComImageCheckBox",
            "control/ComNumberRadioButton", "control/ComRedRadioButton", "control/ComCheckedItem",
        ];
        return names.map(function (n) { return { tag: n, url: "qrc:/qml/" + n + ".qml" }; });
    }
    function test_component_creates(d) {
        var component = Qt.createComponent(d.url);
        compare(component.status, Component.Ready, component.errorString());
        var object = component.createObject(test);
        verify(object !== null, d.url);
        object.destroy();
    }

    // Styles are made by the control that uses them.
    function test_style_applies_data() {
        return [
            { tag: "ComStyleSpinBox", host: "SpinBox { style: ComStyleSpinBox {} }" },
            { tag: "ScrollViewStyleNoraml", host: "ScrollView { style: ScrollViewStyleNoraml {} }" },
        ];
    }
    function test_style_applies(d) {
        var object = Qt.createQmlObject('import QtQuick 2.5; import QtQuick.Controls 1.4; '
                                        + 'import "qrc:/qml/control"; ' + d.host, test);
        verify(object.__panel !== null);
        object.destroy();
    }

    function test_pictures_data() {
        return [
            "images/controls/listup.png", "images/controls/listup_h.png",
            "images/controls/listdowm.png", "images/controls/listdowm_h.png",
            "images/controls/spinup.png", "images/controls/spindown.png",
            "images/controls/dl_combo_nor.png", "images/controls/dl_combo_hor.png",
            "images/controls/checked_normal.png", "images/controls/checked_highlight.png",
            "images/common/default.png", "images/usercenter/pc_account_default.png",
            "images/usercenter/download_null.png",
        ].map(function (p) { return { tag: p, path: p }; });
    }
    function test_pictures(d) {
        var image = Qt.createQmlObject('import QtQuick 2.5; Image { asynchronous: false }', test);
        image.source = "qrc:/" + d.path;
        compare(image.status, Image.Ready);
        verify(image.sourceSize.width > 0 && image.sourceSize.height > 0);
        image.destroy();
    }

    FontIconLoader { id: ownIcons }
    FontIconLoader { id: awesomeIcons; useAwesomeFont: true }

    function test_icon_fonts_load_data() {
        return [
            { tag: "own icon font", loader: ownIcons, family: "tgnicofont" },
            { tag: "Font Awesome", loader: awesomeIcons, family: "FontAwesome" },
        ];
    }
    function test_icon_fonts_load(d) {
        tryCompare(d.loader, "status", FontLoader.Ready, 5000);
        compare(d.loader.name, d.family);
        compare(d.loader.fontSize, 20);
    }
}
