#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QThread>

// The calling thread's own T, created there on first use. Its sockets and timers belong to that
// thread, so it goes as the thread ends (the application's thread: with the application).
template <typename T>
T *PerThread()
{
    static thread_local QPointer<T> object;
    if (object)
        return object;
    T *created = new T;
    QThread *thread = QThread::currentThread();
    QCoreApplication *app = QCoreApplication::instance();
    if (app && thread == app->thread())
        created->setParent(app);
    else
        QObject::connect(thread, &QThread::finished, created, [created] { delete created; }, Qt::DirectConnection);
    object = created;
    return created;
}
