/*
 * Describes a record whose member order, sizes and offsets have to match what the engine reads.
 * The constructor fills it and the destructor frees it, so it must outlive any use of its
 * pointers. Moving or adding a member, or adding a virtual method, would shift the offsets; the
 * assertions at the end then stop the build.
 */
#pragma once

#include "OrvaP2P/orvap2p_global.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The engine's start parameters, handed over by address: the layout is the engine's.
// Each text is the record's own NUL-terminated copy.
struct ORVAP2P_EXPORT stXp2pStartParams
{
    uint16_t version = 0;
    char *package = nullptr;
    char *appId = nullptr;
    char *appKey = nullptr;
    char *secretKey = nullptr;
    char *workDir = nullptr; // UTF-8

    stXp2pStartParams(uint16_t version, const std::string &package, const std::string &appId,
                      const std::string &appKey, const std::string &secretKey, const std::string &workDir);
    ~stXp2pStartParams();
    // A copied record would hold the same five pointers and free them a second time.
    stXp2pStartParams(const stXp2pStartParams &) = delete;
    stXp2pStartParams &operator=(const stXp2pStartParams &) = delete;

private:
    void release();
};

// Two bytes of version, six of padding and five pointers of eight bytes make 48, so this holds
// only where pointers have 64 bits.
static_assert(sizeof(stXp2pStartParams) == 48, "the engine reads 48 bytes");
static_assert(offsetof(stXp2pStartParams, version) == 0, "engine layout");
static_assert(offsetof(stXp2pStartParams, package) == 8, "engine layout");
static_assert(offsetof(stXp2pStartParams, appId) == 16, "engine layout");
static_assert(offsetof(stXp2pStartParams, appKey) == 24, "engine layout");
static_assert(offsetof(stXp2pStartParams, secretKey) == 32, "engine layout");
static_assert(offsetof(stXp2pStartParams, workDir) == 40, "engine layout");
