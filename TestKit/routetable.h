#pragma once

#include "TestKit/fixturereply.h"
#include "TestKit/recordedrequest.h"

#include <QByteArray>
#include <QVector>
#include <functional>

namespace testkit {

// The fixture server's routes: exact paths first, then the longest matching prefix, then the
// fallback. A route with an empty method takes every method; a HEAD request that no HEAD route
// takes is answered by the GET route (the server leaves the body out).
class RouteTable
{
public:
    using Handler = std::function<FixtureReply(const RecordedRequest &)>;

    // A route for the same method and path as an earlier one replaces it.
    void add(const QByteArray &method, const QByteArray &path, bool prefix, Handler handler);
    void setFallback(Handler handler) { m_fallback = std::move(handler); }
    void clear();

    // The handler for the request, or an empty one when nothing matches.
    Handler find(const QByteArray &method, const QByteArray &path) const;

private:
    struct Route {
        QByteArray method;
        QByteArray path;
        bool prefix = false;
        Handler handler;
    };
    const Route *match(const QByteArray &method, const QByteArray &path) const;

    QVector<Route> m_routes;
    Handler m_fallback;
};

} // namespace testkit
