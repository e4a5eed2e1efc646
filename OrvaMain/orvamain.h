#pragma once

// The whole program: the local HLS proxy's child mode, or the application from start-up to
// the ordered shutdown. Returns the process's exit status.
int orvaMain(int argc, char **argv);
