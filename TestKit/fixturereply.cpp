/*
 * Builds canned HTTP answers as plain values, with nothing sent from here. The text() maker fills
 * in status, body and content type, and json(), redirect() and notFound() go through it, while
 * drop() only sets a flag. The with...() calls change the reply in place and return it, so they
 * chain. Most of them just set fields for the sender to act on; withGzip() rewrites the body
 * itself, so its place in the chain matters.
 */
#include "TestKit/fixturereply.h"

#include <zlib.h>

namespace testkit {

FixtureReply FixtureReply::text(int status, const QByteArray &body, const QByteArray &contentType)
{
    FixtureReply reply;
    reply.status = status;
    reply.body = body;
    // An empty content type leaves the header out altogether.
    if (!contentType.isEmpty())
        reply.headers.add("Content-Type", contentType);
    return reply;
}

FixtureReply FixtureReply::json(int status, const QByteArray &body)
{
    return text(status, body, "application/json");
}

FixtureReply FixtureReply::redirect(int status, const QByteArray &location)
{
    // For example, redirect(302, "/new") has the body "Moved to /new" plus a newline, and carries
    // both Content-Type and Location.
    FixtureReply reply = text(status, "Moved to " + location + "\n");
    reply.headers.add("Location", location);
    return reply;
}

FixtureReply FixtureReply::notFound()
{
    return text(404, "Not Found\n");
}

FixtureReply FixtureReply::drop()
{
    FixtureReply reply;
    reply.dropConnection = true;
    return reply;
}

FixtureReply &FixtureReply::withHeader(const QByteArray &name, const QByteArray &value)
{
    headers.add(name, value);
    return *this;
}

FixtureReply &FixtureReply::withDelay(int ms)
{
    delayMs = ms;
    return *this;
}

FixtureReply &FixtureReply::withChunks(const QVector<int> &sizes, int delayBetweenMs)
{
    chunkSizes = sizes;
    chunkDelayMs = delayBetweenMs;
    return *this;
}

FixtureReply &FixtureReply::withPieces(const QVector<int> &sizes, int delayBetweenMs)
{
    // Sizes and delay share the fields of withChunks(); plainPieces alone tells the two modes
    // apart.
    withChunks(sizes, delayBetweenMs);
    plainPieces = true;
    return *this;
}

FixtureReply &FixtureReply::withClose()
{
    closeConnection = true;
    return *this;
}

// Compresses the body as it stands now, so set the body first; a second call would compress the
// compressed bytes again. If zlib fails, body and headers stay as they were.
FixtureReply &FixtureReply::withGzip()
{
    // Zeroed allocator fields make zlib use its default allocation functions.
    z_stream stream{};
    // 15 window bits, plus 16: a gzip header and trailer around the deflate data.
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return *this;
    // deflateBound() gives the worst-case size, so one deflate() call with Z_FINISH can take the
    // whole body and no output loop is needed.
    QByteArray packed(int(deflateBound(&stream, uLong(body.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef *>(body.data());
    stream.avail_in = uInt(body.size());
    stream.next_out = reinterpret_cast<Bytef *>(packed.data());
    stream.avail_out = uInt(packed.size());
    const int result = deflate(&stream, Z_FINISH);
    // Cuts the buffer from the worst-case size to the bytes really produced.
    packed.truncate(int(stream.total_out));
    // Comes before the result check so that zlib's state is released on both paths.
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        return *this;
    body = packed;
    headers.add("Content-Encoding", "gzip");
    return *this;
}

FixtureReply &FixtureReply::withEndlessBody()
{
    endless = true;
    return *this;
}

QByteArray FixtureReply::reasonPhrase(int status)
{
    switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 204: return "No Content";
    case 206: return "Partial Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 304: return "Not Modified";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 413: return "Content Too Large";
    case 416: return "Range Not Satisfiable";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    // Statuses not listed still get a non-empty phrase: 418 gives "Status".
    default: return "Status";
    }
}

} // namespace testkit
