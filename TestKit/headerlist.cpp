/*
 * Keeps header fields as a flat list of name and value pairs, so repeated names and their order
 * survive. Lookups scan from the front through sameName(), and set() builds on remove().
 */
#include "TestKit/headerlist.h"

namespace testkit {

namespace {
bool sameName(const QByteArray &a, const QByteArray &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

void HeaderList::add(const QByteArray &name, const QByteArray &value)
{
    m_fields.append({name, value});
}

void HeaderList::set(const QByteArray &name, const QByteArray &value)
{
    // With fields A, B, a, setting "a" notes place 0, removes both A and a, and inserts the new
    // field before B.
    int first = -1;
    for (int i = 0; i < m_fields.size(); ++i) {
        if (sameName(m_fields.at(i).first, name)) {
            first = i;
            break;
        }
    }
    // Every field removed stood at or after `first`, so `first` is still a valid place.
    remove(name);
    if (first < 0)
        m_fields.append({name, value});
    else
        m_fields.insert(first, {name, value});
}

void HeaderList::remove(const QByteArray &name)
{
    // Backwards, because removeAt() moves later fields down: going forwards would skip the field
    // after each one removed.
    for (int i = m_fields.size() - 1; i >= 0; --i) {
        if (sameName(m_fields.at(i).first, name))
            m_fields.removeAt(i);
    }
}

bool HeaderList::contains(const QByteArray &name) const
{
    for (const Field &f : m_fields) {
        if (sameName(f.first, name))
            return true;
    }
    return false;
}

QByteArray HeaderList::value(const QByteArray &name, const QByteArray &defaultValue) const
{
    for (const Field &f : m_fields) {
        if (sameName(f.first, name))
            return f.second;
    }
    return defaultValue;
}

QList<QByteArray> HeaderList::values(const QByteArray &name) const
{
    QList<QByteArray> result;
    for (const Field &f : m_fields) {
        if (sameName(f.first, name))
            result.append(f.second);
    }
    return result;
}

} // namespace testkit
