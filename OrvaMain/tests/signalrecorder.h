/*
 * Connects one receiver to the signals that classes derived from QObject add, with no slot
 * declared for them: watch() gives each signal a slot number, and qt_metacall() turns that number
 * back into an entry of m_watched and writes the emission as text. The numbers are positions in
 * m_watched, so entries must not be removed or moved while connections live; clear() empties only
 * emissions.
 */
#pragma once

#include <QMetaMethod>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <vector>

// Records the signals of several objects in the one order they were emitted, each as
// "prefix" + name + "(" + arguments + ")".
class SignalRecorder : public QObject
{
public:
    void watch(QObject *object, const QString &prefix = QString())
    {
        const QMetaObject *meta = object->metaObject();
        for (int index = QObject::staticMetaObject.methodCount(); index < meta->methodCount(); ++index) {
            const QMetaMethod method = meta->method(index);
            // A shorter form of a signal with defaults never fires on its own.
            if (method.methodType() != QMetaMethod::Signal || (method.attributes() & QMetaMethod::Cloned))
                continue;
            const int slot = QObject::staticMetaObject.methodCount() + static_cast<int>(m_watched.size());
            m_watched.push_back({prefix + QString::fromLatin1(method.name()), method});
            // Direct, so that emissions are written down in the order they happen, before emit
            // returns.
            QMetaObject::connect(object, index, this, slot, Qt::DirectConnection);
        }
    }

    QStringList emissions;
    void clear() { emissions.clear(); }
    // The emissions whose names start with the prefix.
    QStringList of(const QString &prefix) const
    {
        QStringList found;
        for (const QString &emission : emissions)
            if (emission.startsWith(prefix))
                found << emission;
        return found;
    }

    int qt_metacall(QMetaObject::Call call, int id, void **arguments) override
    {
        // QObject takes its own ids first and returns the rest counted from 0, which is the
        // position in m_watched.
        id = QObject::qt_metacall(call, id, arguments);
        if (id < 0 || call != QMetaObject::InvokeMetaMethod)
            return id;
        if (id < static_cast<int>(m_watched.size())) {
            const Watched &watched = m_watched[static_cast<size_t>(id)];
            QStringList values;
            // arguments[0] is for the return value, so parameter p is at p + 1.
            for (int p = 0; p < watched.method.parameterCount(); ++p)
                values << QVariant(watched.method.parameterType(p), arguments[p + 1]).toString();
            emissions << watched.name + "(" + values.join(",") + ")";
        }
        return -1;
    }

private:
    struct Watched
    {
        QString name;
        QMetaMethod method;
    };
    std::vector<Watched> m_watched;
};
