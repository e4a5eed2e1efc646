#pragma once

#include "Common/base/common_global.h"

#include <string>

// Archive packing is not done by this client; the class keeps its place in the interface.
class ORVACOMMON_EXPORT OrvaCompress
{
public:
    virtual ~OrvaCompress();
    std::string CompressDir(const std::string &path);
    std::string CompressFile(const std::string &path);
};
