/*
 * Scans the arguments for a request that can be answered with text alone and returns that text;
 * printing it and ending the program are left to the caller.
 */
#include "OrvaMain/platform/commandline.h"

#include "OrvaMain/orvastartup.h"

#include <cstring>

namespace Orva {

namespace {

const char *const kUsage =
    "Usage: Orva [option...]\n"
    "凯途影音, the desktop client of the network's video service: live channels, time shift,\n"
    "look-back, video on demand, the programme guide and the library.\n"
    "\n"
    "Options:\n"
    "  --help                      print this help and exit\n"
    "  --version                   print the version and exit\n"
    "  -autostart                  started by the desktop's autostart entry at login\n"
    "  --desktop=<media>           play the media of a desktop shortcut\n"
    "  --playwebmedia=<media>      play the media a web page handed over\n"
    "  --playmediafromserver=<media>  play the media the service named\n"
    "  --no-sandbox                run the web engine without its sandbox (needed as root)\n"
    "\n"
    "A second start shows the running program's window instead of opening another.\n";

} // namespace

std::string commandLineAnswer(int argc, char **argv)
{
    // Starts at 1 to skip the program's name. The first match decides: "--version --help" gives
    // the version. Arguments are compared whole, so "--help=x" is not a match.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return kUsage;
        if (std::strcmp(argv[i], "--version") == 0)
            return std::string("Orva ") + kOrvaVersion + "\n";
    }
    // Empty means that nothing was asked for; other arguments are not checked or reported here.
    return std::string();
}

} // namespace Orva
