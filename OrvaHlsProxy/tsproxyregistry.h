#pragma once

#include <string>

class TsProxy;

// Starts a segment proxy for `originAddress` and gives its address; 0, or -1 when the origin
// address is empty. Every proxy started is stopped once with StopTsProxy of its address.
int StartTsProxy(const std::string &originAddress, const std::string &sessionId, double tsDuration,
                 std::string &proxyAddress);
// -1 when no proxy has that address.
int StopTsProxy(const std::string &address);
// The oldest running proxy under that address, or null.
const TsProxy *FindTsProxy(const std::string &address);
