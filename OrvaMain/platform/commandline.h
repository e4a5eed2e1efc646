#pragma once

#include <string>

namespace Orva {

// What the program prints instead of starting when its arguments ask for "--help" or
// "--version", as a Linux program does; empty when they ask for neither.
std::string commandLineAnswer(int argc, char **argv);

} // namespace Orva
