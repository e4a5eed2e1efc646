#pragma once

#include "WidgetKit/widgetkit_global.h"

// Colours shared by the frameless windows and their widgets.
inline constexpr const char *MainFrame_bk_color = "#282B33";
inline constexpr const char *MainFrame_dialog_color = "white";
inline constexpr const char *Dialog_titlebar_color = "#3F7EE7";
inline constexpr const char *Dialog_titlebar_text_color = "white";

// The library's own name; the widgets are its interface.
class WIDGETKIT_EXPORT WidgetKit
{
public:
    WidgetKit();
};
