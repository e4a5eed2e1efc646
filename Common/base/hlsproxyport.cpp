#include "hlsproxyport.h"

#include <QSharedMemory>
#include <QStandardPaths>
#include <cstdint>
#include <cstring>

QString hlsProxyPortKey()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/orva_hls_proxy_port1");
}

std::unique_ptr<QSharedMemory> openHlsProxyPortMemory(QString *error)
{
    auto memory = std::make_unique<QSharedMemory>();
    memory->setNativeKey(hlsProxyPortKey());
    if (memory->create(8, QSharedMemory::ReadWrite))
        return memory;
    if (memory->error() == QSharedMemory::AlreadyExists) {
        // Qt keeps a refused create's lock error on its object, which then never attaches.
        memory = std::make_unique<QSharedMemory>();
        memory->setNativeKey(hlsProxyPortKey());
        if (memory->attach(QSharedMemory::ReadWrite) && memory->size() >= 8)
            return memory;
    }
    if (error)
        *error = memory->errorString();
    return nullptr;
}

bool readHlsProxyPortRecord(HlsProxyPortRecord *record, QString *error)
{
    QSharedMemory memory;
    memory.setNativeKey(hlsProxyPortKey());
    if (!memory.attach(QSharedMemory::ReadOnly)) {
        if (error)
            *error = memory.errorString();
        return false;
    }
    int32_t values[2] = {0, 0};
    if (memory.size() >= int(sizeof values)) {
        // A native key has no lock semaphore of its own; the record is read either way.
        const bool locked = memory.lock();
        std::memcpy(values, memory.constData(), sizeof values);
        if (locked)
            memory.unlock();
    }
    record->port = values[0];
    record->pid = values[1];
    return true;
}
