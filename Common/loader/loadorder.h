#pragma once

#include <QByteArrayList>
#include <QString>

namespace loader {

// What a 64-bit ELF shared object asks of the dynamic loader.
struct ElfDependencies
{
    QByteArrayList needed;  // DT_NEEDED, in the file's order
    QByteArrayList runPath; // DT_RUNPATH (or DT_RPATH), "$ORIGIN" not yet replaced
};

// Empty when `path` is not a readable 64-bit ELF file of this machine's byte order.
ElfDependencies readElfDependencies(const QString &path);

// The shared objects the library `name` needs, directly or not, and not yet loaded, each after
// every one it needs, then `name`. One dlopen of a library loads all of that under the dynamic
// loader's lock, which every other thread's dlopen and dlsym then waits for; opened one at a
// time in this order, each holds the lock for its own relocations only.
//
// Libraries are looked for where the requester's run path says, in LD_LIBRARY_PATH and in the
// folders of the libraries loaded already; one not found is left in its requester's place, for
// the loader to find with it.
QByteArrayList loadOrder(const QByteArray &name);

} // namespace loader
