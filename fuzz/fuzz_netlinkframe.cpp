// The local link's frame reader on arbitrary bytes, cut into runs as a connection delivers
// them: the first byte of the input picks the run length.
#include "NetLink/ctcpsocket.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_netlinkframe";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    if (size == 0)
        return 0;
    const size_t run = 1 + data[0] % 64;
    CTcpSocket socket;
    QObject::connect(&socket, &CTcpSocket::receiveData, [](quint32, CMD_DATA &record) {
        // A delivered record always holds what its header claimed.
        if (record.length != record.payload.size())
            __builtin_trap();
    });
    for (size_t at = 1; at < size; at += run)
        socket.appendReceData(QByteArray(reinterpret_cast<const char *>(data + at), int(std::min(run, size - at))));
    return 0;
}
