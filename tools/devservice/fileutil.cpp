/*
 * Reads a file into a string in binary mode, so line endings arrive unchanged.
 */
#include "tools/devservice/fileutil.h"

#include <fstream>
#include <sstream>

namespace devservice {

std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace devservice
