#pragma once

// Maps the macOS and Windows font families the pages name to the CJK font Debian ships, so
// texts keep their intended weight and coverage. Call once, before any font is chosen.
void installFontSubstitutes();
