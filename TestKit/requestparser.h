#pragma once

#include "TestKit/recordedrequest.h"

#include <QByteArray>

namespace testkit {

// Reads HTTP/1.x requests one at a time out of a connection's input buffer, as bytes arrive.
class RequestParser
{
public:
    enum class Result { NeedMore, Complete, Error };

    static constexpr int kMaxHeadBytes = 64 * 1024;
    static constexpr qint64 kMaxBodyBytes = 256 * 1024 * 1024;

    // Parses from buffer[offset]; moves offset past what it used. The bytes from offset on must be
    // kept (and may be moved to the buffer's start) until the next call.
    Result parse(const QByteArray &buffer, int &offset);
    // After Complete: the request (without connection id), and the parser is ready for the next.
    RecordedRequest takeRequest();
    // After Error: the status to answer with before closing.
    int errorStatus() const { return m_errorStatus; }
    // The head is in and names "Expect: 100-continue"; the body is still to come.
    bool expectsContinue() const;
    // Some bytes of a request have been read.
    bool isMidRequest() const { return m_phase != Phase::Head || m_scanned > 0; }

private:
    enum class Phase { Head, FixedBody, ChunkSize, ChunkData, ChunkDataEnd, Trailer, Done };

    Result fail(int status);
    Result parseHead(const QByteArray &head);
    Result findLine(const QByteArray &buffer, int &offset, QByteArray &line, int limit);
    // Moves up to m_remaining body bytes from the buffer into the request; true once none remain.
    bool takeBody(const QByteArray &buffer, int &offset);

    Phase m_phase = Phase::Head;
    int m_scanned = 0;        // bytes of the head already searched for its end
    qint64 m_remaining = 0;   // body or chunk bytes still to read
    int m_trailerBytes = 0;
    int m_errorStatus = 0;
    RecordedRequest m_request;
};

} // namespace testkit
