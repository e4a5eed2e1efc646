#pragma once

#include <string>

namespace downloadlog {

// Sends the engine's ACE log lines to the program's log (Qt's message handler) and lets only
// the information and error priorities through. Called by every createDownloader.
void install();

// An address as it may appear in a log line: without its query, which can carry tokens.
std::string safeUrl(const std::string &address);

} // namespace downloadlog
