#pragma once

#include <QVariant>
#include <mpv/client.h>

namespace mediakit {

// Conversions between Qt variants and libmpv nodes. A node made by toNode owns its strings
// and lists until NodeBuilder goes out of scope.
class NodeBuilder
{
public:
    explicit NodeBuilder(const QVariant &value);
    ~NodeBuilder();
    NodeBuilder(const NodeBuilder &) = delete;
    NodeBuilder &operator=(const NodeBuilder &) = delete;

    mpv_node *node() { return &m_node; }

private:
    static void fill(mpv_node *node, const QVariant &value);
    static void release(mpv_node *node);

    mpv_node m_node;
};

QVariant fromNode(const mpv_node *node);

} // namespace mediakit
