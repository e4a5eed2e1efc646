.pragma library

// These numbers are exchanged with the view models: change one only together with its model.

// main pages
var ORVA_MAINPAGE = 100;
var ORVA_USERCENTER = 200;

// home-page tabs
var ORVA_RECOMEND_TAB = 0;
var ORVA_LIVEPLAY_TAB = 1;
var ORVA_COLUMN_TAB = 2;
var ORVA_LIBRARY_TAB = 3;

// user-center tabs
var ORVA_HISTORY_TAB = 1;
var ORVA_SAVE_TAB = 2;
var ORVA_BOOK_TAB = 3;
var ORVA_DOWNLOAD_TAB = 4;

// settings-menu items
var Orva_MenuIten_MiniTray = 0;
var Orva_MenuIten_Setting = 1;
var Orva_MenuIten_Update = 2;
var Orva_MenuIten_Shutdown = 3;
var Orva_MenuIten_Web = 4;
var Orva_MenuIten_Feedback = 5;
var Orva_MenuIten_Help = 6;
var Orva_MenuIten_About = 7;
var Orva_MenuIten_Quit = 8;

// media types (0 to 2 as the business records' video type)
var MEDIA_LIVE = 0;
var MEDIA_BACKPLAY = 1;
var MEDIA_VOD = 2;
var MEDIA_TIMESHIFT = 3;
var MEDIA_UNKNOW = -1;

// player states
var LOADING_DATA_ERROR_STATUS = 10;
var LOADING_MEDIA_STATUS = 11;
var OPEN_MEDIA = 12;
var PLAY_MEDIA = 13;
var OPEN_AD_MEDIA = 14;
var OPEN_VOD_MEDIA = 15;
var OPEN_LIVE_MEDIA = 16;
var OPEN_SHIFTTIME_MEDIA = 17;
var OPEN_BACKPLAY_MEDIA = 18;
var PAUSE_MEDIA = 19;
var STOP_MEDIA = 20;
var PLAY_ERROR = 21;
var PLAY_END = 22;
var NETWORK_ERROR = 23;
var PLAY_AD_MEDIA = 24;
var PLAY_VOD_MEDIA = 25;
var PLAY_LIVE_MEDIA = 26;
var PLAY_SHIFTTIME_MEDIA = 27;
var PLAY_LOOKBACK_MEDIA = 28;
var UNKNOW_STATUS = -1;

// login-dialog kinds
var DIALOG_REGISTER = 101;

// Side tab view kinds of the media data model (VSOURCE_TYPE).
var VST_LIVE = 8;
var VST_MATCH_WEB = 38;
var VST_UNKNOW_TYPE = 39;
var DIALOG_LOGIN_QQ = 102;
var DIALOG_LOGIN_WEIBO = 103;
var DIALOG_LOGIN_WEIXIN = 104;

// advert kinds, the play-list/advert model's advert types
var AD_BANNER = 100;
var AD_CORNER = 101;
var AD_PAUSE = 102;
var AD_PLAYLIST_BANNER = 103;
var AD_POP = 104;
var AD_PRECEDE = 105;
var AD_AFTER = 106;
var AD_TEXT = 107;
var AD_TIME = 108;
var AD_STARTPAGE = 109;
var AD_REDPACKET = 110;

// share targets
var ShareType_Sina = 0;
var ShareType_qqmblog = 1;
var shareType_qzone = 2;

// cursor zones at the player's edge
var RESIZE_FLAG_LEFT = 0;
var RESIZE_FLAG_RIGHT = 1;
var RESIZE_FLAG_UP = 2;
var RESIZE_FLAG_DOWN = 3;
var RESIZE_FLAG_LEFTUP = 4;
var RESIZE_FLAG_RIGHTUP = 5;
var RESIZE_FLAG_LEFTDOWN = 6;
var RESIZE_FLAG_RIGHTDOWN = 7;
var RESIZE_FLAG_CENTER = 8;

// tooltip positions
var TOOLTIP_LEFT_UP = 0;
var TOOLTIP_LEFT_DOWN = 1;
var TOOLTIP_RIGHT_UP = 2;
var TOOLTIP_RIGHT_DOWN = 3;

// download kinds
var DL_Live_Single = 1;
var DL_Live_Multi = 2;
var DL_Single = 3;
var DL_List = 4;
var DL_Episode = 5;
var DL_Column = 6;

// player modes
var PLAYER_TYPE_MAIN = 0;
var PLAYER_TYPE_MINI = 1;

// on-demand kinds
var VODTYPE_COLOUMN = 1;
var VODTYPE_SINGLE = 2;
var VODTYPE_LIST = 3;

var CONTROL_CONTAINER_OPACITY = 0.7;
