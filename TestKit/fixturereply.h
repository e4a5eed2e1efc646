#pragma once

#include "TestKit/headerlist.h"

#include <QByteArray>
#include <QVector>

namespace testkit {

// What the fixture server answers to one request. Build one with the static makers and
// adjust it with the with...() calls:
//   FixtureReply::text(200, "hello").withHeader("ETag", "\"1\"").withDelay(300)
struct FixtureReply
{
    // Every delay is cut to this, so that a mistaken figure cannot stall a test run.
    static constexpr int kMaxDelayMs = 30000;

    int status = 200;
    QByteArray reason;            // empty: the usual phrase for the status
    HeaderList headers;           // sent as given; Content-Length is added unless set here
    QByteArray body;
    int delayMs = 0;              // wait before sending anything
    QVector<int> chunkSizes;      // non-empty: Transfer-Encoding: chunked, pieces of these sizes
                                  // (the last size repeats until the body is used up)
    int chunkDelayMs = 0;         // wait between chunks
    bool plainPieces = false;     // with chunkSizes: the pieces go out unframed after a
                                  // Content-Length, as a slow origin with a known length sends
    bool closeConnection = false; // answer with "Connection: close" and close afterwards
    bool dropConnection = false;  // close the connection without answering (after delayMs)
    bool endless = false;         // the body goes out as chunks again and again, never ending,
                                  // as fast as the client reads

    static FixtureReply text(int status, const QByteArray &body,
                             const QByteArray &contentType = "text/plain; charset=utf-8");
    static FixtureReply json(int status, const QByteArray &body);
    static FixtureReply redirect(int status, const QByteArray &location);
    static FixtureReply notFound();
    static FixtureReply drop();

    FixtureReply &withHeader(const QByteArray &name, const QByteArray &value);
    FixtureReply &withDelay(int ms);
    FixtureReply &withChunks(const QVector<int> &sizes, int delayBetweenMs = 0);
    // Like withChunks, but with Content-Length and no chunk framing.
    FixtureReply &withPieces(const QVector<int> &sizes, int delayBetweenMs = 0);
    FixtureReply &withClose();
    // The body gzip-compressed, with "Content-Encoding: gzip", whatever the request accepts.
    FixtureReply &withGzip();
    FixtureReply &withEndlessBody();

    static QByteArray reasonPhrase(int status);
};

} // namespace testkit
