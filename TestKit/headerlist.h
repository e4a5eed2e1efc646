#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QVector>

namespace testkit {

// HTTP header fields in the order they came, looked up without regard to case.
class HeaderList
{
public:
    using Field = QPair<QByteArray, QByteArray>;

    void add(const QByteArray &name, const QByteArray &value);
    // Replaces every field of that name by one (appended where the first one stood, or at the end).
    void set(const QByteArray &name, const QByteArray &value);
    void remove(const QByteArray &name);

    bool contains(const QByteArray &name) const;
    // The first field of that name, or `defaultValue`.
    QByteArray value(const QByteArray &name, const QByteArray &defaultValue = {}) const;
    QList<QByteArray> values(const QByteArray &name) const;

    const QVector<Field> &fields() const { return m_fields; }
    int size() const { return m_fields.size(); }
    bool isEmpty() const { return m_fields.isEmpty(); }

private:
    QVector<Field> m_fields;
};

} // namespace testkit
