#pragma once

#include "OrvaHlsProxy/dic.h"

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
    // -1 when the number is past what 64 bits hold; 0 when the tag is absent or no number.
    long long GetSequenceNumber() const;
    long long GetTargetDuration() const;
    // EXT-X-START's TIME-OFFSET in seconds; false without one.
    bool GetStartOffset(double &seconds) const;
    // A variant's address is the next address line after its tag; -1 when a variant tag has
    // none (the variants before it are given).
    int GetVariantInfo(std::vector<Dic> &variants) const;
    // Each segment's record: "duration", "title", "address", "no", and when they apply "key"
    // (the EXT-X-KEY in force, its IV written out), "map" (EXT-X-MAP) and "byteRange"
    // ("length@offset"); a tag holds wherever it stands before the segment's address. -1, and no
    // records, when the numbers or a byte range run past what 64 bits hold or a range is no range.
    int GetSegmentInfo(std::vector<Dic> &segments) const;

    size_t LineCount() const { return m_lines.size(); }

private:
    // The decimal integer of the first line that starts with `tag`, as the two getters above give it.
    long long TagInteger(const std::string &tag) const;
    // The value after the first line that starts with `tag`, or null.
    const std::string *FirstValue(const std::string &tag, std::string &value) const;

    std::vector<std::string> m_lines;
};

// Makes every record's "address", and the URI of its "key" and "map", absolute against `base`
// as RFC 3986 resolves them. False when the base is no usable address.
bool FormatSubAddress(const std::string &base, std::vector<Dic> &records);

// Drops the records that a playlist fetched from `base` may not name: a segment, or the key or
// initialisation section of one, at an address that is no network address (a local file).
void DropLocalAddresses(const std::string &base, std::vector<Dic> &records);

// Fetches a playlist (1500 ms, then once more with 4005 ms), reads it and makes every record's
// address absolute against the address the answer came from. 0, or -1 with the reason in
// info's "message".
int ParseM3U8(std::string url, Dic &info, std::vector<Dic> &records);

// The reading half of ParseM3U8, on a playlist already fetched from `address`.
int ReadM3U8(const std::string &text, const std::string &address, Dic &info, std::vector<Dic> &records);
