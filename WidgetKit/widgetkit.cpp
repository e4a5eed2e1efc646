#include "WidgetKit/widgetkit.h"

WidgetKit::WidgetKit() = default;
