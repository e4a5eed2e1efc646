import QtQuick 2.5
import QtTest 1.1
import "qrc:/qml/common"
import "qrc:/qml/control"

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
    // The loaders only name the fonts the program added at start-up.
    function test_icon_fonts_load(d) {
        compare(d.loader.status, FontLoader.Ready);
        compare(d.loader.name, d.family);
        verify(Qt.fontFamilies().indexOf(d.family) >= 0, d.family + " is not among the fonts");
        compare(d.loader.fontSize, 20);
    }

    Component {
        id: imageComponent
        ComImage {}
    }
    Component {
        id: circleComponent
        ComCircleImage {}
    }
    Component {
        id: iconComponent
        ComIcon {}
    }

    function test_image_paths_data() {
        return [
            { tag: "resource path", path: "images/common/default.png", source: "qrc:/images/common/default.png" },
            { tag: "nothing", path: "", source: "" },
        ];
    }
    function test_image_paths(d) {
        var image = createTemporaryObject(imageComponent, test, { sourceImage: d.path });
        compare(String(image.source), d.source);
    }

    function test_circle_image_falls_back_to_the_default_picture() {
        var circle = createTemporaryObject(circleComponent, test, { width: 40, height: 40, sourceImage: "" });
        var picture = findChild(circle, "circlePicture");
        compare(String(picture.source), "qrc:/images/usercenter/pc_account_default.png");
        tryCompare(picture, "status", Image.Ready, 2000);
    }

    function test_icon_font_family_data() {
        return [
            { tag: "own", awesome: false, family: "tgnicofont" },
            { tag: "Font Awesome", awesome: true, family: "FontAwesome" },
        ];
    }
    function test_icon_font_family(d) {
        var icon = createTemporaryObject(iconComponent, test, { useAwesomeFont: d.awesome });
        tryCompare(icon, "fontdefine", d.family, 2000);
        compare(icon.font.family, d.family);
    }
}
