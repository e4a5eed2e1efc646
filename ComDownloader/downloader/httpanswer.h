#pragma once

#include <cstdint>
#include <string>

// The parts of an answer's header block that the range client acts on. Header names are
// matched in any case, with blanks around the name and after the colon.
struct HttpAnswer
{
    enum class Length { Missing, Valid, Invalid };

    int status = 0;
    bool http11 = false;
    std::string location;
    Length lengthState = Length::Missing;
    int64_t contentLength = 0;
    // "Content-Range: bytes first-last/total"; total -1 for "*".
    bool hasRange = false;
    int64_t rangeFirst = 0;
    int64_t rangeLast = -1;
    int64_t rangeTotal = -1;
    bool unsatisfiedRange = false;  // "bytes */total"
    // A transfer or content coding other than identity: the body is not the file's bytes.
    bool coded = false;
    bool closes = false;

    // False when the block has no status line.
    static bool parse(const std::string &head, HttpAnswer &out);
    bool isRedirect() const
    {
        return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
    }
};
