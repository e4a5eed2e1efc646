.pragma library
.import "Util.js" as Util
.import "Enum.js" as Enum
.import "Style.js" as Style
.import "MacStyle.js" as MacStyle
.import "WinStyle.js" as WinStyle

// The one script every page imports: utilities, the numbers shared with the view models and the
// style tables. The platform table is chosen once, when the engine first loads this library.
var UTIL = Util;
var ENUM = Enum;
var STYLE = Style;
var OS_STYLE = Util.isMac() ? MacStyle : WinStyle;
var qrcFlg = "qrc:/";
