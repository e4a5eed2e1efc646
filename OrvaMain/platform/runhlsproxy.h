#pragma once

// The program's child mode: runs the local HLS proxy until it ends. Returns 0 when the
// proxy cannot start.
int runHlsProxy(int argc, char **argv);
