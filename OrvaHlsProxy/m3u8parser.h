#pragma once

#include "dic.h"

#include <string>
#include <vector>

// Reads what the proxy needs of an origin playlist: whether it is one, master or media, the
// media playlist's type, target duration and media sequence, and a record per variant or
// segment. Numbers are read in the C locale whatever the process's locale is.
class M3U8Parser
{
public:
    explicit M3U8Parser(const std::string &text);

    bool IsValid() const;
    bool IsMaster() const;
    // "VOD", "EVENT" or "LIVE".
    std::string GetType() const;
    long long GetSequenceNumber() const;
    long long GetTargetDuration() const;
    // -1 when the last line is a variant tag without its address.
    int GetVariantInfo(std::vector<Dic> &variants) const;
    int GetSegmentInfo(std::vector<Dic> &segments) const;

    size_t LineCount() const { return m_lines.size(); }

private:
    // The value after the first line that starts with `tag`, or null.
    const std::string *FirstValue(const std::string &tag, std::string &value) const;

    std::vector<std::string> m_lines;
};

// Makes every record's "address" absolute against `base`: an address starting with "http" is
// kept, one starting with "/" gets the base's scheme, host and port, any other replaces the
// last part of the base's path, or follows it when the base path ends in "/". False when the
// base is no usable address.
bool FormatSubAddress(const std::string &base, std::vector<Dic> &records);

// Fetches a playlist (1500 ms, then once more with 4005 ms), reads it and makes every record's
// address absolute against the address the answer came from. 0, or -1 with the reason in
// info's "message".
int ParseM3U8(std::string url, Dic &info, std::vector<Dic> &records);
