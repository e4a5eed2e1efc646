/*
 * Converts between QVariant and mpv_node trees, recursing through lists and maps. NodeBuilder
 * turns a variant into heap-allocated C strings and arrays and frees them in its destructor, so
 * the node it hands out must not be used after the builder is gone. fromNode goes the other way,
 * copying everything into Qt values and leaving the node's memory to whoever owns it.
 */
#include "MediaKit/mpvnode.h"

#include <QStringList>
#include <cstdlib>
#include <cstring>

namespace mediakit {

NodeBuilder::NodeBuilder(const QVariant &value)
{
    fill(&m_node, value);
}

NodeBuilder::~NodeBuilder()
{
    release(&m_node);
}

// Writes over the node without freeing what it held, so it is meant for fresh storage. Each nested
// value is built in place by a recursive call.
void NodeBuilder::fill(mpv_node *node, const QVariant &value)
{
    std::memset(node, 0, sizeof(*node));
    // type() returns QVariant::Type while the labels are QMetaType values; the cast lets one
    // switch take both.
    switch (static_cast<int>(value.type())) {
    case QMetaType::Bool:
        node->format = MPV_FORMAT_FLAG;
        node->u.flag = value.toBool() ? 1 : 0;
        return;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        node->format = MPV_FORMAT_INT64;
        node->u.int64 = value.toLongLong();
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        node->format = MPV_FORMAT_DOUBLE;
        node->u.double_ = value.toDouble();
        return;
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        const QVariantList items = value.toList();
        auto *list = static_cast<mpv_node_list *>(std::calloc(1, sizeof(mpv_node_list)));
        list->num = items.size();
        // One spare element keeps the request above zero for an empty list, where calloc may
        // return null.
        list->values = static_cast<mpv_node *>(std::calloc(items.size() + 1, sizeof(mpv_node)));
        for (int i = 0; i < items.size(); ++i)
            fill(&list->values[i], items.at(i));
        node->format = MPV_FORMAT_NODE_ARRAY;
        node->u.list = list;
        return;
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
        // A hash is converted to a map here as well, so its keys come out sorted.
        const QVariantMap items = value.toMap();
        auto *list = static_cast<mpv_node_list *>(std::calloc(1, sizeof(mpv_node_list)));
        list->num = items.size();
        list->values = static_cast<mpv_node *>(std::calloc(items.size() + 1, sizeof(mpv_node)));
        list->keys = static_cast<char **>(std::calloc(items.size() + 1, sizeof(char *)));
        int i = 0;
        for (auto it = items.constBegin(); it != items.constEnd(); ++it, ++i) {
            // The UTF-8 bytes are a temporary that dies with this statement, hence the copy, which
            // release() frees.
            list->keys[i] = strdup(it.key().toUtf8().constData());
            fill(&list->values[i], it.value());
        }
        node->format = MPV_FORMAT_NODE_MAP;
        node->u.list = list;
        return;
    }
    // Other types go through their text form; an invalid variant becomes an empty string.
    default:
        node->format = MPV_FORMAT_STRING;
        node->u.string = strdup(value.toString().toUtf8().constData());
        return;
    }
}

// Mirrors fill(): children first, then the arrays that hold them. It frees with free(), so it
// suits nodes from fill() and not those libmpv allocated.
void NodeBuilder::release(mpv_node *node)
{
    switch (node->format) {
    case MPV_FORMAT_STRING:
        std::free(node->u.string);
        break;
    case MPV_FORMAT_NODE_ARRAY:
    case MPV_FORMAT_NODE_MAP: {
        mpv_node_list *list = node->u.list;
        for (int i = 0; i < list->num; ++i) {
            release(&list->values[i]);
            // Arrays leave keys null, since calloc zeroed the list.
            if (list->keys)
                std::free(list->keys[i]);
        }
        std::free(list->values);
        std::free(list->keys);
        std::free(list);
        break;
    }
    default:
        break;
    }
    // With the format cleared, releasing the same node again does nothing.
    node->format = MPV_FORMAT_NONE;
}

// A null node, or a format without a case here, gives an invalid QVariant. A map that repeats a
// key keeps the last value.
QVariant fromNode(const mpv_node *node)
{
    if (!node)
        return QVariant();
    switch (node->format) {
    case MPV_FORMAT_STRING:
    case MPV_FORMAT_OSD_STRING:
        return QString::fromUtf8(node->u.string);
    case MPV_FORMAT_FLAG:
        return node->u.flag != 0;
    case MPV_FORMAT_INT64:
        return static_cast<qlonglong>(node->u.int64);
    case MPV_FORMAT_DOUBLE:
        return node->u.double_;
    case MPV_FORMAT_NODE_ARRAY: {
        QVariantList out;
        for (int i = 0; i < node->u.list->num; ++i)
            out.append(fromNode(&node->u.list->values[i]));
        return out;
    }
    case MPV_FORMAT_NODE_MAP: {
        QVariantMap out;
        for (int i = 0; i < node->u.list->num; ++i)
            out.insert(QString::fromUtf8(node->u.list->keys[i]), fromNode(&node->u.list->values[i]));
        return out;
    }
    default:
        return QVariant();
    }
}

} // namespace mediakit
