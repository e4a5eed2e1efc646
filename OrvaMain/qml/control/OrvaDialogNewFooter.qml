import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT

DialogFooterBase {
    id: root

    property color leftbackColor: TOOLKIT.STYLE.app_dialog_btn_special
    property color lefthoverColor: TOOLKIT.STYLE.app_dialog_btn_hover
    property color leftselectColor: TOOLKIT.STYLE.app_dialog_btn_hover
    property color leftborderColor: TOOLKIT.STYLE.app_dialog_border_special
    property color leftborderHoverColor: TOOLKIT.STYLE.app_dialog_btn_border_hover
    property color leftborderClickedColor: TOOLKIT.STYLE.app_dialog_btn_border_hover
    property color rightbackColor: TOOLKIT.STYLE.app_dialog_btn_normal
    property color righthoverColor: TOOLKIT.STYLE.app_dialog_btn_hover
    property color rightselectColor: TOOLKIT.STYLE.app_dialog_btn_hover
    property color rightborderColor: TOOLKIT.STYLE.app_dialog_btn_border_normal
    property color rightborderHoverColor: TOOLKIT.STYLE.app_dialog_btn_border_hover
    property color rightborderClickedColor: TOOLKIT.STYLE.app_dialog_btn_border_hover
    property color textNormalColor: TOOLKIT.STYLE.app_dialog_text_color
    property color textSpecialColor: TOOLKIT.STYLE.app_dialog_text_special

    leftButtonTitle: "确定"
    rightButtonTitle: "取消"
    __row.spacing: 15
    __row.anchors.horizontalCenterOffset: 66
    __row.anchors.verticalCenterOffset: 6

    m_leftBtn.width: TOOLKIT.STYLE.app_dialog_footer_button_new_width
    m_leftBtn.height: TOOLKIT.STYLE.app_dialog_footer_button_new_height
    m_leftBtn.rectRadius: TOOLKIT.STYLE.app_dialog_btn_radius
    m_leftBtn.buttonNormalColor: leftbackColor
    m_leftBtn.buttonHoverColor: lefthoverColor
    m_leftBtn.buttonClickedColor: leftselectColor
    m_leftBtn.borderColor: leftborderColor
    m_leftBtn.borderHoverColor: leftborderHoverColor
    m_leftBtn.borderClickedColor: leftborderClickedColor
    m_leftBtn.textNormalColor: "white"

    m_rightBtn.width: TOOLKIT.STYLE.app_dialog_footer_button_new_width
    m_rightBtn.height: TOOLKIT.STYLE.app_dialog_footer_button_new_height
    m_rightBtn.rectRadius: TOOLKIT.STYLE.app_dialog_btn_radius
    m_rightBtn.buttonNormalColor: rightbackColor
    m_rightBtn.buttonHoverColor: righthoverColor
    m_rightBtn.buttonClickedColor: rightselectColor
    m_rightBtn.borderColor: rightborderColor
    m_rightBtn.borderHoverColor: rightborderHoverColor
    m_rightBtn.borderClickedColor: rightborderClickedColor
    m_rightBtn.textNormalColor: textNormalColor
    m_rightBtn.textHoverColor: "white"
    m_rightBtn.textClickedColor: "white"
}
