/*
 * Both packing calls ignore the path, touch no file and return an empty string.
 */
#include "Common/toolkit/orvacompress.h"

OrvaCompress::~OrvaCompress() = default;

std::string OrvaCompress::CompressDir(const std::string &)
{
    return std::string();
}

std::string OrvaCompress::CompressFile(const std::string &)
{
    return std::string();
}
