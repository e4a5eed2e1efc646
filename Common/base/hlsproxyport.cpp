#include "Common/base/hlsproxyport.h"

#include <QSharedMemory>
#include <QStandardPaths>
#include <cstdint>
#include <cstring>

QString hlsProxyPortKey()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/orva_hls_proxy_port1");
}

namespace {

// Bytes 0-3 the port, 4-7 the process id.
constexpr int kRecordSize = 2 * sizeof(int32_t);

std::unique_ptr<QSharedMemory> keyedMemory()
{
    auto memory = std::make_unique<QSharedMemory>();
    memory->setNativeKey(hlsProxyPortKey());
    return memory;
}

} // namespace

std::unique_ptr<QSharedMemory> openHlsProxyPortMemory(QString *error)
{
    auto memory = keyedMemory();
    if (memory->create(kRecordSize, QSharedMemory::ReadWrite))
        return memory;
    if (memory->error() == QSharedMemory::AlreadyExists) {
        // Qt keeps a refused create's lock error on its object, which then never attaches.
        memory = keyedMemory();
        if (memory->attach(QSharedMemory::ReadWrite) && memory->size() >= kRecordSize)
            return memory;
    }
    if (error)
        *error = memory->errorString();
    return nullptr;
}

void writeHlsProxyPortRecord(QSharedMemory &memory, const HlsProxyPortRecord &record)
{
    const int32_t values[2] = {static_cast<int32_t>(record.port), static_cast<int32_t>(record.pid)};
    const bool locked = memory.lock();
    std::memcpy(memory.data(), values, sizeof values);
    if (locked)
        memory.unlock();
}

bool readHlsProxyPortRecord(HlsProxyPortRecord *record, QString *error)
{
    const std::unique_ptr<QSharedMemory> memory = keyedMemory();
    if (!memory->attach(QSharedMemory::ReadOnly)) {
        if (error)
            *error = memory->errorString();
        return false;
    }
    int32_t values[2] = {0, 0};
    if (memory->size() >= kRecordSize) {
        // A native key has no lock semaphore of its own; the record is read either way.
        const bool locked = memory->lock();
        std::memcpy(values, memory->constData(), sizeof values);
        if (locked)
            memory->unlock();
    }
    record->port = values[0];
    record->pid = values[1];
    return true;
}
