/*
 * Gives the start record its own heap copy of each text and frees them in one place, used by the
 * destructor and by a constructor that fails halfway.
 */
#include "OrvaP2P/xp2pstartparams.h"

#include <cstring>

namespace {

char *copyOf(const std::string &text)
{
    // The extra zeroed byte ends the text; an empty text gives a one-byte buffer, not null.
    char *copy = new char[text.size() + 1]();
    std::memcpy(copy, text.data(), text.size());
    return copy;
}

} // namespace

stXp2pStartParams::stXp2pStartParams(uint16_t version_, const std::string &package_, const std::string &appId_,
                                     const std::string &appKey_, const std::string &secretKey_,
                                     const std::string &workDir_)
    : version(version_)
{
    // No destructor runs when a constructor throws, so copies already made are freed here. Members
    // not reached yet are still null, which delete[] accepts.
    try {
        package = copyOf(package_);
        appId = copyOf(appId_);
        appKey = copyOf(appKey_);
        secretKey = copyOf(secretKey_);
        workDir = copyOf(workDir_);
    } catch (...) {
        release();
        throw;
    }
}

stXp2pStartParams::~stXp2pStartParams()
{
    release();
}

void stXp2pStartParams::release()
{
    delete[] package;
    delete[] appId;
    delete[] appKey;
    delete[] secretKey;
    delete[] workDir;
    package = appId = appKey = secretKey = workDir = nullptr;
}
