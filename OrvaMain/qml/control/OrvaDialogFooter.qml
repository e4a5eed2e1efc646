import QtQuick 2.5
import "../javascript/ToolKit.js" as TOOLKIT

DialogFooterBase {
    id: root

    property color leftbackColor: TOOLKIT.STYLE.app_dialog_footer_buttonLeft_normalColor
    property color lefthoverColor: TOOLKIT.STYLE.app_dialog_footer_buttonLeft_hoverColor
    property color leftselectColor: TOOLKIT.STYLE.app_dialog_footer_buttonLeft_selectColor
    property color leftborderColor: TOOLKIT.STYLE.app_dialog_footer_button_borderColor
    property color rightbackColor: TOOLKIT.STYLE.app_dialog_footer_buttonRight_normalColor
    property color righthoverColor: TOOLKIT.STYLE.app_dialog_footer_buttonRight_hoverColor
    property color rightselectColor: TOOLKIT.STYLE.app_dialog_footer_buttonRight_selectColor
    property color rightborderColor: TOOLKIT.STYLE.app_dialog_footer_button_borderColor
    property color textNormalColor: TOOLKIT.STYLE.color_white

    leftButtonTitle: "确    定"
    rightButtonTitle: "取    消"
    __row.spacing: 30

    m_leftBtn.width: TOOLKIT.STYLE.app_dialog_footer_button_width
    m_leftBtn.height: TOOLKIT.STYLE.app_dialog_footer_button_height
    m_leftBtn.rectRadius: 3
    m_leftBtn.buttonNormalColor: leftbackColor
    m_leftBtn.buttonHoverColor: lefthoverColor
    m_leftBtn.buttonClickedColor: leftselectColor
    // Crossed over: the left button wears the right border colour and the other way round.
    m_leftBtn.borderColor: rightborderColor
    m_leftBtn.borderHoverColor: "white"
    m_leftBtn.borderClickedColor: TOOLKIT.STYLE.color_usercenter_login_login_btn_border_hover
    m_leftBtn.textNormalColor: textNormalColor
    m_leftBtn.textHoverColor: "white"
    m_leftBtn.textClickedColor: "white"

    m_rightBtn.width: TOOLKIT.STYLE.app_dialog_footer_button_width
    m_rightBtn.height: TOOLKIT.STYLE.app_dialog_footer_button_height
    m_rightBtn.rectRadius: 3
    m_rightBtn.buttonNormalColor: rightbackColor
    m_rightBtn.buttonHoverColor: righthoverColor
    m_rightBtn.buttonClickedColor: rightselectColor
    m_rightBtn.borderColor: leftborderColor
    m_rightBtn.borderHoverColor: "white"
    m_rightBtn.textNormalColor: TOOLKIT.STYLE.COLOR_BASE_WHITE
    m_rightBtn.textHoverColor: TOOLKIT.STYLE.color_usercenter_login_register_btn_text_hover
    m_rightBtn.textClickedColor: TOOLKIT.STYLE.color_usercenter_login_register_btn_text_hover
}
