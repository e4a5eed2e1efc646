#pragma once

// How the shell shows long start-up work (busynotice) before the main window is up: a small
// window with the work's text, kept drawn while the work runs on the GUI thread.
namespace busywindow {

void install();

} // namespace busywindow
