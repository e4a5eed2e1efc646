.pragma library

// Sizes in pixels, font sizes in points. Colours shape the look of a dark scheme with white and
// grey text and a blue and red accent; the main page, home page, red accent and dialog colours
// match the service's own pages and must stay as they are.

// font sizes
var font_size_12 = 12;
var font_size_13 = 13;
var font_size_14 = 14;
var font_size_15 = 15;
var font_size_16 = 16;
var font_size_17 = 17;
var font_size_18 = 18;
var font_size_20 = 20;
var font_size_24 = 24;

// layout
var ORVA_MAIN_SIZE_WIDTH = 1277;
var ORVA_MAIN_SIZE_HEIGHT = 810;
var ORVA_MAIN_BORDER_WIDTH = 2;
var ORVA_MINIPLAYER_BORDER_WIDTH = 3;
var ORVA_TITLEBAR_HEIGHT = 62;
var ORVA_VIDEOLIST_WIDTH = 230;
var PLAYER_MAIN_WIDTH = 1156;
var PLAYER_MAIN_HEIGHT = 686;
var PLAYER_SEPARATE_WIDTH = 650;
var PLAYER_SEPARATE_HEIGHT = 420;
var BUTTON_DEFAULT_WIDTH = 30;
var BUTTON_DEFAULT_HEIDGHT = 30;
var USERCENTER_BASE_IMAGE_WIDTH = 100;
var USERCENTER_BASE_IMAGE_HEIGHT = 19;
var line_wordunderlinespace = 1;
var app_dialog_radius = 4;
var app_dialog_btn_radius = 40;
var app_dialog_header_height = 36;
var app_dialog_header_new_height = 56;
var app_dialog_footer_button_height = 30;
var app_dialog_footer_button_width = 82;
var app_dialog_footer_button_new_height = 28;
var app_dialog_footer_button_new_width = 78;
var app_dialog_footer_button_borderWidth = 1;
var g_dp = 1;
var PLAYER_CONTROL_OPACITY = 1;
var PLAYER_CONTROL_PLAYCONTROL_HEIGHT = 60;
var PLAYER_CONTROL_SLIDER_HEIGHT = 22;
var PLAYER_CONTROL_SLIDER_SHOW_HEIGHT = 3;
var PLAYER_ALL_ITEM_RADIUS = 8;
var EPG_WIDTH = 1100;
var EPG_HEIGHT = 600;
var EPG_ITEM_WIDTH = 500;
var EPG_ITEM_HEIGHT = 46;
var HOTLISTITEM_WIDTH = 222;
var HOTLISTITEM_HEIGHT = 204;
var HOTLISTITEM_SCALE = 0.7;
var chart_view_width = 300;
var chart_multi_angle_width = 300;
var chart_view_comment_width = 265;
var chart_view_sendmessage_height = 158;
var chart_view_LineHeiht = 20;
var epg_item_LineHeiht = 20;
var AD_PAUSE_WIDTH = 300;
var AD_PAUSE_HEIGHT = 250;
var AD_BANNER_WIDTH = 468;
var AD_BANNER_HEIGHT = 60;
var AD_CORNER_WIDTH = 180;
var AD_CORNER_HEIGHT = 60;
var AD_TIME_WIDTH = 120;
var AD_TIME_HEIGHT = 22;
var AD_POP_WIDTH = 300;
var AD_POP_HEIGHT = 288;
var AD_POP_WIDTH_WEBVIEW = 300;
var AD_POP_HEIGHT_WEBVIEW = 250;
var AD_POP_TITLEBAR_HEIGHT = 38;
var AD_PLAYLISTBANNER_WIDTH = 290;
var AD_PLAYLISTBANNER_HEIGHT = 104;
var search_item_height = 30;
var search_item_spacing = 20;
var logo_height_small = 17;
var logo_height_medium = 19;
var video_list_tab_item_width = 264;
var MAC_CONTROL_BTN_WIDTH = 14;
var MAC_CONTROL_BTN_HEIGHT = 14;

// switches of the live-chat page
var chart_view_isLoad = false;
var chart_view_isDoSelf = true;
var chart_view_isConnectService = true;

// fonts
var FONT_PINGFANG_SIMPLE_NORMAL = qsTr("苹方-简 常规体");
var FONT_PINGFANG_SIMPLE_MEDIUM_BOLD = qsTr("苹方-简 中粗体");
var FONT_PINGFANG_SIMPLE_MEDIUM_BLACK_BOLD = qsTr("苹方-简 中黑体");
var FONT_BEBAS_NEUE_REGULAR = "Bebas Neue Regular";

// glyphs of the application's icon font
var ICON_ACTION_ADD = "\u009E";
var ICON_ACTION_RIGHT = "\u00A9";
var ICON_ACTION_SUB = "\u00B0";
var ICON_PLAYER_PLAY = "\u00E4";
// glyphs of Font Awesome
var ICON_ACTION_TRIANGLE_RIGHT = "\uF0DA";
var ICON_ACTION_TRIANGLE_DOWN = "\uF0D7";
var ICON_ACTION_LOADING = "\uF110";

// general colours
var COLOR_BASE_BLAKC_TRUE = "#000000";
var COLOR_BASE_WHITE = "#FFFFFF";
var COLOR_BASE_TRANSPARENT = "transparent";
var COLOR_BASE_RED = "#D8270D";
var COLOR_BASE_BLUE = "#177DDC";
var COLOR_BASE_GREEN_GRAY = "#8A9BA8";
var COLOR_BASE_BLUE_DARK = "#0F5FA8";
var COLOR_BASE_WHITE_LIGHT = "#F2F2F2";
var COLOR_BASE_GRAY_LIGHT = "#A0A4AC";
var COLOR_BASE_GRAY_BASE = "#787E8B";
var COLOR_BASE_GRAY_LIGHTER = "#C5C8CE";
var COLOR_BASE_BLACK_DARK = "#1A1B1D";
var color_app_mainActivegroud = "#2B2C2E";
var color_app_mainforegroud = "#3A3E4A";
var color_app_bt_normal = "#A0A4AC";
var color_app_bt_hover = "#FFFFFF";
var color_app_bt_select = "#D8270D";
var color_app_tree_item_hover = "#3A3E4A";
var color_app_tree_item_select = "#454A58";
var color_web_page_background = "#3A3E4A";
var color_user_page_back = "#2B2C2E";
var color_user_gridView_item_back = "#33353B";
var color_user_text_normal = "#A0A4AC";
var color_user_textinput_back = "#2C2E36";
var color_textinput_selection = "#D8270D";
var color_textinput_selected_text = "#FFFFFF";
var app_color_ctrl_normal = "#A0A4AC";
var app_color_ctrl_hover = "#FFFFFF";
var app_color_ctrl_select = "#D8270D";
var color_white = "#FFFFFF";
var color_black = "#000000";
var border_color = "#505560";
var color_transparent = "transparent";

// dialogs
var app_dialog_background_color = "#2B2C2E";
var app_dialog_epg_background_color = "#26272A";
var app_dialog_foreColor_mainTitle = "#FFFFFF";
var app_dialog_border_color = "#505560";
var app_dialog_header_backColor = "#1F1F1F";
var app_dialog_header_foreColor = "#FFFFFF";
var app_dialog_footer_buttonLeft_normalColor = "#177DDC";
var app_dialog_footer_buttonLeft_hoverColor = "#3A92E4";
var app_dialog_footer_buttonLeft_selectColor = "#0F5FA8";
var app_dialog_footer_button_borderColor = "#505560";
var app_dialog_footer_buttonRight_normalColor = "#3A3E4A";
var app_dialog_footer_buttonRight_hoverColor = "#454A58";
var app_dialog_footer_buttonRight_selectColor = "#2C2E36";
var app_dialog_rec_line_color = "#333438";
var app_dialog_title_color = "#FFFFFF";
var app_dialog_text_color = "#A0A4AC";
var app_dialog_btn_border_normal = "#505560";
var app_dialog_btn_border_hover = "#177DDC";
var app_dialog_btn_normal = "#1F1F1F";
var app_dialog_btn_hover = "#177DDC";
var app_dialog_border_special = "#D8270D";
var app_dialog_btn_special = "#D8270D";
var app_dialog_text_special = "#D8270D";
var app_dialog_login_color = "#177DDC";
var app_dialog_new_backColor = "#1F1F1F";

// title bar
var color_titlebar_seach_input = "#FFFFFF";
var color_titlebar_seach_text_normal = "#9DA1A4";
var color_titlebar_search_text_backgr_select = "#3A3E4A";
var color_titlebar_seach_text_backgr = "#353638";
var color_titlebar_menu_setting_bk = "#1F1F1F";
var color_titlebar_menu_setting_left = "#2B2C2E";
var color_titlebar_menu_btnnormal = "#1F1F1F";
var color_titlebar_menu_btnhover = "#3A3E4A";
var color_titlebar_menu_textnormal = "#A0A4AC";
var color_titlebar_menu_texthover = "#FFFFFF";

// player
var PLAYER_CONTROL_COLOR = "#1A1B1D";
var color_player_loading = "#FFFFFF";
var color_player_mediadetail_title_normal = "#FFFFFF";
var color_player_mediadetail_title_hover = "#D8270D";
var color_player_mediadetail_btn_normal = "#A0A4AC";
var color_player_mediadetail_btn_hover = "#FFFFFF";
var color_player_soundpanel_index1 = "#177DDC";
var color_player_soundpanel_index2 = "#3A92E4";
var color_player_soundpanel_index3 = "#5EA6EA";
var color_player_soundpanel_index4 = "#82BAF0";
var color_player_volume_actived = "#0A84FF";
var color_player_volume_disabled = "#505560";
var color_player_ratepanel_text_select = "#0A84FF";
var color_player_screenpanel_text_hover = "#FFFFFF";
var color_player_screenpanel_text_select = "#0A84FF";
var color_player_slider_fill = "#0A84FF";
var color_player_slider = "#C7C7CC";
var color_player_playercontrol_livebar = "#D8270D";
var color_player_playercontrol_playbar = "#0A84FF";

// video library and programme guide
var app_mediaLib_backcolor = "#2B2C2E";
var app_mediaLib_item_normalColor = "#2B2C2E";
var app_mediaLib_item_hoverColor = "#3A3E4A";
var app_mediaLib_item_selectColor = "#454A58";
var app_mediaLib_item_playbackColor = "#177DDC";
var app_mediaLib_item_indector_normalColor = "#505560";
var app_mediaLib_item_font_normalColor = "#A0A4AC";
var app_mediaLib_item_font_hoverColor = "#FFFFFF";
var app_mediaLib_item_font_selectColor = "#FFFFFF";
var app_mediaLib_item_left_line_normalColor = "transparent";
var app_mediaLib_item_left_line_hoverColor = "#D8270D";
var app_mediaLib_item_left_line_hoverColor_gray = "#787E8B";
var color_videolib_hot_logo = "#ff0000";
var color_videolib_new_logo = "#6ACE16";
var color_videolib_epg_header_title = "#FFFFFF";
var color_videolib_epg_hover = "#3A3E4A";
var color_videolib_epg_header_border = "#505560";
var color_videolib_epg_header_bk_normal = "#2C2E36";
var color_videolib_epg_header_bk_hover = "#3A3E4A";
var color_videolib_epg_header_text_normal = "#A0A4AC";
var color_videolib_epg_header_text_hover = "#FFFFFF";

// play list
var color_playlist_video_title = "#FFFFFF";
var color_playlist_tvseries_btn_normal = "#3A3E4A";
var color_playlist_tvseries_btn_hover = "#454A58";
var color_playlist_tvseries_btn_select = "#D8270D";

// user center
var color_usercenter_login_font_login = "#FFFFFF";
var color_usercenter_login_modifyinfo_slidernormal = "#505560";
var color_usercenter_login_modifyinfo_sliderpress = "#D8270D";
var color_usercenter_login_modifyinfo_btn_normal = "#3A3E4A";
var color_usercenter_login_register_title = "#FFFFFF";
var color_usercenter_login_userlogin_left = "#2B2C2E";
var color_usercenter_login_userlogin_text = "#A0A4AC";
var color_usercenter_login_btn_normal = "#D8270D";
var color_usercenter_login_login_btn_border_normal = "#505560";
var color_usercenter_login_login_btn_border_hover = "#FFFFFF";
var color_usercenter_login_register_btn_text_hover = "#D8270D";
var color_usercenter_save_mdetail_backgr = "#33353B";
var color_usercenter_book_msg_font = "#A0A4AC";
var color_usercenter_book_font_hover = "#FFFFFF";
var color_usercenter_book_msgbox_text = "#A0A4AC";
var color_usercenter_book_msgbox_linktext = "#177DDC";
var color_usercenter_down_msgbox_content = "#A0A4AC";
var color_usercenter_down_detail_backgr = "#33353B";
var color_usercenter_down_setting_font = "#A0A4AC";

// live chat
var chart_view_color = "#2B2C2E";
var chart_view_lineColor = "#3A3E4A";
var chart_view_charcountColor = "#787E8B";
var chart_view_loadNameColor = "#177DDC";
var chart_view_friendNameColor = "#8A9BA8";
var chart_view_timeColor = "#787E8B";
var chart_view_messageInfoColor = "#333333";
var chart_view_msg_content_color = "#FFFFFF";
var chart_view_msg_content_background = "#3A3E4A";
var chart_view_login_text_normal = "#A0A4AC";
var chart_view_login_text_hover = "#FFFFFF";
var chart_view_login_text_clicked = "#D8270D";
var chart_view_publish_text = "#FFFFFF";

// adverts
var color_ad_popup_header = "#1F1F1F";

// other pages
var app_mediaDetali_base_tabbutton_colorNormal = "#A0A4AC";
var app_mediaDetali_base_tabbutton_colorHover = "#FFFFFF";
var app_mediaDetail_liveButton_font_normalColor = "#A0A4AC";
var app_mediaDetail_liveButton_font_selectColor = "#FFFFFF";
var app_mediaDetail_listPage_moreBt_foreColor_normal = "#A0A4AC";
var app_mediaDetail_listPage_moreBt_foreColor_hover = "#FFFFFF";
var app_mediaDetail_pager_indictor_backColor_normal = "#2C2E36";
var app_mediaDetail_pager_indictor_foreColor_normal = "#A0A4AC";
var app_mediaDetail_pager_indictor_foreColor_hover = "#FFFFFF";
var app_mediaDetail_pager_indictor_foreColor_select = "#D8270D";
var app_mediaDetail_pager_indictor_foreColor_disable = "#505560";
var app_mediaDetail_pager_num_backColor_normal = "#2C2E36";
var app_mediaDetail_pager_num_backColor_hover = "#3A3E4A";
var app_mediaDetail_pager_num_backColor_select = "#D8270D";
var app_mediaDetail_pager_num_foreColor_normal = "#A0A4AC";
var app_mediaDetail_pager_num_foreColor_hover = "#FFFFFF";
var app_mediaDetail_pager_num_foreColor_select = "#FFFFFF";
var app_mediaDetail_pager_item_borderColor_normal = "#505560";
var app_mediaDetail_pager_item_borderColor_hover = "#A0A4AC";
var app_mediaDetail_pager_item_borderColor_select = "#D8270D";
var app_mediaDetail_pager_item_backColor_normal = "#2C2E36";
var app_mediaDetail_pager_item_backColor_hover = "#3A3E4A";
var app_mediaDetail_pager_item_backColor_select = "#D8270D";
var app_mediaDetail_pager_item_foreColor_normal = "#A0A4AC";
var app_mediaDetail_pager_item_foreColor_hover = "#FFFFFF";
var app_mediaDetail_pager_item_foreColor_select = "#FFFFFF";
var app_mediaDetail_year_indictor_foreColor_normal = "#A0A4AC";
var app_mediaDetail_year_indictor_foreColor_hover = "#FFFFFF";
var app_mediaDetail_year_indictor_foreColor_select = "#D8270D";
var app_mediaDetail_year_item_foreColor_normal = "#A0A4AC";
var app_mediaDetail_year_item_foreColor_hover = "#FFFFFF";
var app_mediaDetail_year_item_foreColor_select = "#D8270D";
var LISTMENU_ITEM_BG = "#2B2C2E";
var LISTMENU_ITEM_BG_PRESS = "#33353B";
var LISTMENU_ITEM_BG_SELECT = "#3A3E4A";
var color_starpage_btn_hover = "#3A92E4";
var color_starpage_btn_normal = "#177DDC";
var color_starpage_btn_click = "#0F5FA8";
var color_starpage_btn_text_normal = "#FFFFFF";
var color_starpage_btn_text_hover = "#FFFFFF";
var color_starpage_btn_text_click = "#F2F2F2";
var color_recommandpage_text_normal = "#A0A4AC";
var color_recommandpage_text_hover = "#FFFFFF";
var color_recommandpage_text_clicked = "#D8270D";
var video_list_back_color = "#1B1C20";
var video_list_tab_title_normal_color = "#A0A4AC";
var video_list_tab_title_hover_and_click_color = "#FFFFFF";
var video_list_title_normal_color = "#A0A4AC";
var video_list_title_hover_and_click_color = "#FFFFFF";
var player_tabview_item_selected_color = "#D8270D";
