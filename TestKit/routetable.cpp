/*
 * Keeps handlers in a list in the order they were added and picks one by method and path. find()
 * upper-cases the method, asks match() for a route and turns to the fallback when there is none.
 * The result is a copy of the handler, so later changes to the table don't affect it.
 */
#include "TestKit/routetable.h"

namespace testkit {

void RouteTable::add(const QByteArray &method, const QByteArray &path, bool prefix, Handler handler)
{
    const QByteArray upper = method.toUpper();
    for (Route &route : m_routes) {
        // The prefix flag is part of a route's identity, so an exact and a prefix route for one
        // path can stand side by side.
        if (route.method == upper && route.path == path && route.prefix == prefix) {
            route.handler = std::move(handler);
            return;
        }
    }
    m_routes.append({upper, path, prefix, std::move(handler)});
}

void RouteTable::clear()
{
    m_routes.clear();
    m_fallback = nullptr;
}

const RouteTable::Route *RouteTable::match(const QByteArray &method, const QByteArray &path) const
{
    const Route *anyMethod = nullptr;
    for (const Route &route : m_routes) {
        if (route.prefix || route.path != path)
            continue;
        if (route.method == method)
            return &route;
        // Only remembered, because a later exact route that names the method goes first.
        if (route.method.isEmpty() && !anyMethod)
            anyMethod = &route;
    }
    if (anyMethod)
        return anyMethod;
    const Route *best = nullptr;
    for (const Route &route : m_routes) {
        // The comparison is on plain text, so "/a" also takes "/ab". For "/a/b/c", "/a/b" beats
        // "/a"; at equal length the earlier route stays.
        if (route.prefix && path.startsWith(route.path)
            && (route.method.isEmpty() || route.method == method)
            && (!best || route.path.size() > best->path.size()))
            best = &route;
    }
    return best;
}

RouteTable::Handler RouteTable::find(const QByteArray &method, const QByteArray &path) const
{
    const QByteArray upper = method.toUpper();
    const Route *route = match(upper, path);
    if (!route && upper == "HEAD")
        route = match("GET", path);
    if (route)
        return route->handler;
    return m_fallback;
}

} // namespace testkit
