#pragma once

#include <string>

namespace devservice {

// The whole file; empty when it cannot be read.
std::string readFile(const std::string &path);

} // namespace devservice
