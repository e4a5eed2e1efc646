#include "widgetkit.h"

WidgetKit::WidgetKit() = default;
