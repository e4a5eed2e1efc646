#pragma once

#include <QByteArray>

namespace testkit {

// The player engine starts this process's own program as its HLS proxy child; a test
// program started that way must end at once instead of running every test again.
inline bool startedAsProxyChild(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]) == "-childType=hlsProxy")
            return true;
    return false;
}

} // namespace testkit
