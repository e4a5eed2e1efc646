/*
 * A state machine that turns buffered bytes into one RecordedRequest, going from the head to a
 * fixed-length body, a chunked body or none. parse() runs through the phases until it needs more
 * bytes, fails or reaches Done, and the phase and counters in the members let the next call go on
 * from there. After Complete, takeRequest() hands the request over and resets the phase; until
 * then further calls return Complete again and use no bytes. Bytes of a following request stay in
 * the buffer beyond offset.
 */
#include "TestKit/requestparser.h"

namespace testkit {

namespace {
bool isToken(const QByteArray &text)
{
    if (text.isEmpty())
        return false;
    for (char c : text) {
        // Bytes from 128 up are refused whether char is signed or not: they are negative in the
        // one case and at least 127 in the other.
        if (c <= 32 || c >= 127 || c == ':' || c == '"' || c == '(' || c == ')' || c == ','
            || c == '/' || c == ';' || c == '<' || c == '=' || c == '>' || c == '?' || c == '@'
            || c == '[' || c == '\\' || c == ']' || c == '{' || c == '}')
            return false;
    }
    return true;
}
} // namespace

RequestParser::Result RequestParser::fail(int status)
{
    // The status is kept for good: takeRequest() doesn't clear it, so parse() returns Error from
    // here on.
    m_errorStatus = status;
    return Result::Error;
}

// Moves offset only when a whole line is there, so after NeedMore the same line is searched again
// from its start. The limit also applies to an unfinished line, which keeps a peer that never
// sends CRLF from growing the buffer without end.
RequestParser::Result RequestParser::findLine(const QByteArray &buffer, int &offset, QByteArray &line,
                                              int limit)
{
    const int end = buffer.indexOf("\r\n", offset);
    if (end < 0)
        return buffer.size() - offset > limit ? fail(400) : Result::NeedMore;
    if (end - offset > limit)
        return fail(400);
    line = buffer.mid(offset, end - offset);
    offset = end + 2;
    return Result::Complete;
}

bool RequestParser::takeBody(const QByteArray &buffer, int &offset)
{
    // Never takes more than the buffer holds, so the result fits an int although m_remaining is 64
    // bits wide.
    const qint64 take = qMin<qint64>(m_remaining, buffer.size() - offset);
    m_request.body.append(buffer.constData() + offset, static_cast<int>(take));
    offset += static_cast<int>(take);
    m_remaining -= take;
    return m_remaining == 0;
}

RequestParser::Result RequestParser::parse(const QByteArray &buffer, int &offset)
{
    if (m_errorStatus)
        return Result::Error;
    for (;;) {
        switch (m_phase) {
        case Phase::Head: {
            if (m_scanned == 0) {
                // Blank lines between requests are allowed and skipped.
                while (offset < buffer.size() && (buffer.at(offset) == '\r' || buffer.at(offset) == '\n'))
                    ++offset;
            }
            // Steps back three bytes because the last read may have ended inside the blank line.
            // With 10 bytes scanned and "\r\n\r" the last of them, the search starts at 7 and
            // finds the end once "\n" arrives. m_scanned counts from offset, so it still holds
            // after the caller moves the bytes to the buffer's start.
            const int from = offset + qMax(0, m_scanned - 3);
            const int end = buffer.indexOf("\r\n\r\n", from);
            if (end < 0) {
                m_scanned = buffer.size() - offset;
                return m_scanned > kMaxHeadBytes ? fail(431) : Result::NeedMore;
            }
            if (end - offset > kMaxHeadBytes)
                return fail(431);
            const QByteArray head = buffer.mid(offset, end - offset);
            offset = end + 4;
            m_scanned = 0;
            if (parseHead(head) == Result::Error)
                return Result::Error;
            break;
        }
        case Phase::FixedBody:
            if (!takeBody(buffer, offset))
                return Result::NeedMore;
            m_phase = Phase::Done;
            break;
        case Phase::ChunkSize: {
            QByteArray line;
            const Result r = findLine(buffer, offset, line, 1024);
            if (r != Result::Complete)
                return r;
            // Chunk extensions are ignored: "1A;x=y" is a chunk of 26 bytes.
            const int semicolon = line.indexOf(';');
            if (semicolon >= 0)
                line.truncate(semicolon);
            line = line.trimmed();
            bool ok = false;
            const qint64 size = line.toLongLong(&ok, 16);
            if (!ok || size < 0 || line.size() > 15)
                return fail(400);
            // Checked against the total of all chunks before this one's data is read. At most 15
            // hex digits get this far, so the sum can't overflow.
            if (m_request.body.size() + size > kMaxBodyBytes)
                return fail(413);
            m_remaining = size;
            // A chunk of size 0 ends the body; what follows is trailer lines up to an empty one.
            m_phase = size == 0 ? Phase::Trailer : Phase::ChunkData;
            break;
        }
        case Phase::ChunkData:
            if (!takeBody(buffer, offset))
                return Result::NeedMore;
            m_phase = Phase::ChunkDataEnd;
            break;
        case Phase::ChunkDataEnd:
            if (buffer.size() - offset < 2)
                return Result::NeedMore;
            if (buffer.at(offset) != '\r' || buffer.at(offset + 1) != '\n')
                return fail(400);
            offset += 2;
            m_phase = Phase::ChunkSize;
            break;
        case Phase::Trailer: {
            QByteArray line;
            const Result r = findLine(buffer, offset, line, kMaxHeadBytes);
            if (r != Result::Complete)
                return r;
            // Trailer lines are counted and thrown away. The sum runs over all of them, so many
            // short lines meet the limit just as one long line does.
            m_trailerBytes += line.size() + 2;
            if (m_trailerBytes > kMaxHeadBytes)
                return fail(431);
            if (line.isEmpty())
                m_phase = Phase::Done;
            break;
        }
        case Phase::Done:
            return Result::Complete;
        }
    }
}

RequestParser::Result RequestParser::parseHead(const QByteArray &head)
{
    const QList<QByteArray> lines = head.split('\n');
    QByteArray requestLine = lines.first();
    if (requestLine.endsWith('\r'))
        requestLine.chop(1);
    const QList<QByteArray> parts = requestLine.split(' ');
    // Exactly three parts are wanted; a doubled space makes an empty fourth and gives 400.
    if (parts.size() != 3 || !isToken(parts.at(0)) || parts.at(1).isEmpty())
        return fail(400);
    if (!parts.at(2).startsWith("HTTP/1."))
        return fail(parts.at(2).startsWith("HTTP/") ? 505 : 400);
    m_request.method = parts.at(0);
    m_request.target = parts.at(1);
    m_request.httpVersion = parts.at(2);
    m_request.splitTarget();

    for (int i = 1; i < lines.size(); ++i) {
        QByteArray line = lines.at(i);
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const int colon = line.indexOf(':');
        // Folded continuation lines are obsolete and rejected, as a strict server does.
        if (colon <= 0 || !isToken(line.left(colon)))
            return fail(400);
        m_request.headers.add(line.left(colon), line.mid(colon + 1).trimmed());
    }

    // Looked at before Content-Length, which plays no part once a transfer coding is named. Only
    // the last coding counts, so "gzip, chunked" passes and the body is de-chunked but stays
    // compressed.
    const QList<QByteArray> codings = m_request.headers.values("Transfer-Encoding");
    if (!codings.isEmpty()) {
        const QByteArray last = codings.last().split(',').last().trimmed().toLower();
        if (last != "chunked")
            return fail(501);
        m_phase = Phase::ChunkSize;
        return Result::Complete;
    }
    const QList<QByteArray> lengths = m_request.headers.values("Content-Length");
    qint64 length = 0;
    for (int i = 0; i < lengths.size(); ++i) {
        const QByteArray text = lengths.at(i).trimmed();
        bool ok = !text.isEmpty();
        // Digits only, since toLongLong() alone would also take a sign such as "+5".
        for (char c : text)
            ok = ok && c >= '0' && c <= '9';
        const qint64 value = ok && text.size() <= 15 ? text.toLongLong(&ok) : -1;
        // Repeated headers must agree: 5 and 5 pass, 5 and 6 give 400.
        if (!ok || value < 0 || (i > 0 && value != length))
            return fail(400);
        length = value;
    }
    if (length > kMaxBodyBytes)
        return fail(413);
    m_remaining = length;
    m_phase = length > 0 ? Phase::FixedBody : Phase::Done;
    return Result::Complete;
}

bool RequestParser::expectsContinue() const
{
    // ChunkSize is also the phase between chunks, so the empty body is what shows that none of it
    // has come in yet.
    return (m_phase == Phase::FixedBody || m_phase == Phase::ChunkSize) && m_request.body.isEmpty()
        && m_request.httpVersion != "HTTP/1.0"
        && m_request.headers.value("Expect").trimmed().compare("100-continue", Qt::CaseInsensitive) == 0;
}

RecordedRequest RequestParser::takeRequest()
{
    RecordedRequest request = std::move(m_request);
    m_request = RecordedRequest();
    m_phase = Phase::Head;
    m_scanned = 0;
    m_remaining = 0;
    m_trailerBytes = 0;
    return request;
}

} // namespace testkit
