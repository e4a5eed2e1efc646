/*
 * Works out an order in which a library and its dependencies can be opened one by one. loadOrder
 * starts a Walk, which goes depth first through the needed names, finds each file in a list of
 * folders and asks readElfDependencies what that file needs in turn. The files are mapped and
 * parsed as data, so the walk itself loads no library. Offsets found in a file are checked against
 * its size before anything is read through them.
 */
#include "Common/loader/loadorder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cstring>
#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <vector>

namespace loader {

namespace {

template <typename T>
bool readAt(const uchar *data, quint64 size, quint64 offset, T *out)
{
    // Subtracting only after offset <= size is known cannot wrap, while offset + sizeof(T) could
    // with a huge offset from the file. With size 100 and a 64-byte T, offset 36 passes and 37
    // fails.
    if (offset > size || sizeof(T) > size - offset)
        return false;
    // Copied instead of cast, because an offset taken from the file need not be aligned for T.
    std::memcpy(out, data + offset, sizeof(T));
    return true;
}

// Where the loadable segment that holds `address` keeps it in the file.
bool fileOffsetOf(const std::vector<Elf64_Phdr> &loads, quint64 address, quint64 *offset)
{
    for (const Elf64_Phdr &segment : loads) {
        // p_filesz is the limit, not p_memsz: the bytes beyond it are zero-filled in memory and
        // have no place in the file. For p_vaddr 0x2000 and p_offset 0x1000, address 0x2010 gives
        // offset 0x1010.
        if (address >= segment.p_vaddr && address - segment.p_vaddr < segment.p_filesz) {
            *offset = segment.p_offset + (address - segment.p_vaddr);
            return true;
        }
    }
    return false;
}

QByteArray stringAt(const uchar *data, quint64 size, quint64 offset)
{
    if (offset >= size)
        return QByteArray();
    const char *start = reinterpret_cast<const char *>(data) + offset;
    const void *end = std::memchr(start, 0, size - offset);
    // A string with no terminator before the end of the file counts as empty, so the length never
    // runs past the mapping.
    return end ? QByteArray(start, int(static_cast<const char *>(end) - start)) : QByteArray();
}

bool isElf64OfThisMachine(const Elf64_Ehdr &header)
{
    const unsigned char byteOrder = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? ELFDATA2LSB : ELFDATA2MSB;
    // The entry size has to match because the program headers are read in steps of
    // sizeof(Elf64_Phdr).
    return std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 && header.e_ident[EI_CLASS] == ELFCLASS64
           && header.e_ident[EI_DATA] == byteOrder && header.e_phentsize == sizeof(Elf64_Phdr);
}

bool isLoaded(const QByteArray &name)
{
    // RTLD_NOLOAD gives a handle only for an object already in the process, but that handle adds a
    // reference, which dlclose gives back.
    void *handle = dlopen(name.constData(), RTLD_LAZY | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

// The folders of every object loaded so far: where the loader found the libraries of this
// process, and so where it finds most others.
QStringList loadedFolders()
{
    QStringList folders;
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *out) {
            if (info->dlpi_name && info->dlpi_name[0] == '/') {
                auto *list = static_cast<QStringList *>(out);
                const QString folder = QFileInfo(QString::fromLocal8Bit(info->dlpi_name)).absolutePath();
                if (!list->contains(folder))
                    list->append(folder);
            }
            return 0;
        },
        &folders);
    return folders;
}

class Walk
{
public:
    Walk()
    {
        const QString libraryPath = qEnvironmentVariable("LD_LIBRARY_PATH");
        // LD_LIBRARY_PATH comes first, so its copy wins when a library lies in several of these
        // folders.
        m_folders = libraryPath.split(QLatin1Char(':'), Qt::SkipEmptyParts) + loadedFolders();
    }

    void visit(const QByteArray &name, const QStringList &runPath)
    {
        if (m_seen.contains(name))
            return;
        // Marked before its dependencies are visited, so that a cycle ends: if a needs b and b
        // needs a, the second visit of a returns at once and the order is b, a.
        m_seen.insert(name);
        // A loaded library already has its dependencies in the process, so the whole branch is
        // skipped. If the requested library itself is loaded, the order stays empty.
        if (isLoaded(name))
            return;
        const QString path = find(name, runPath);
        if (path.isEmpty()) {
            m_order.append(name);
            return;
        }
        const ElfDependencies dependencies = readElfDependencies(path);
        const QString origin = QFileInfo(path).absolutePath();
        QStringList ownRunPath;
        for (const QByteArray &folder : dependencies.runPath)
            ownRunPath.append(QString::fromLocal8Bit(folder).replace(QLatin1String("$ORIGIN"), origin));
        // Each dependency is looked up with the run path of the library that needs it, and is
        // appended before that library is.
        for (const QByteArray &needed : dependencies.needed)
            visit(needed, ownRunPath);
        // By path: the loader knows it by its soname too when a later library asks for it.
        m_order.append(QFile::encodeName(path));
    }

    QByteArrayList order() const { return m_order; }

private:
    QString find(const QByteArray &name, const QStringList &runPath) const
    {
        const QString file = QFile::decodeName(name);
        // A name with a slash is a path, as it is for dlopen, and is not searched for in the
        // folders.
        if (file.contains(QLatin1Char('/')))
            return QFileInfo::exists(file) ? file : QString();
        for (const QString &folder : runPath + m_folders) {
            QString candidate = folder + QLatin1Char('/') + file;
            if (QFileInfo::exists(candidate))
                return candidate;
        }
        return QString();
    }

    QStringList m_folders;
    QSet<QByteArray> m_seen;
    QByteArrayList m_order;
};

} // namespace

ElfDependencies readElfDependencies(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0)
        return {};
    const quint64 size = quint64(file.size());
    const uchar *data = file.map(0, file.size());
    if (!data)
        return {};
    Elf64_Ehdr header;
    if (!readAt(data, size, 0, &header) || !isElf64OfThisMachine(header))
        return {};

    std::vector<Elf64_Phdr> loads;
    Elf64_Phdr dynamic{};
    for (quint64 i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment;
        if (!readAt(data, size, header.e_phoff + i * sizeof segment, &segment))
            return {};
        if (segment.p_type == PT_LOAD)
            loads.push_back(segment);
        else if (segment.p_type == PT_DYNAMIC)
            dynamic = segment;
    }
    if (dynamic.p_type != PT_DYNAMIC)
        return {};

    // Names are gathered as offsets first and resolved after the loop, because DT_STRTAB may come
    // after the DT_NEEDED entries.
    std::vector<quint64> needed;
    quint64 strtab = 0;
    quint64 runPath = 0;
    quint64 rPath = 0;
    bool hasStrtab = false;
    for (quint64 at = 0; at + sizeof(Elf64_Dyn) <= dynamic.p_filesz; at += sizeof(Elf64_Dyn)) {
        Elf64_Dyn entry;
        if (!readAt(data, size, dynamic.p_offset + at, &entry) || entry.d_tag == DT_NULL)
            break;
        switch (entry.d_tag) {
        case DT_NEEDED:
            needed.push_back(entry.d_un.d_val);
            break;
        case DT_STRTAB:
            strtab = entry.d_un.d_ptr;
            hasStrtab = true;
            break;
        case DT_RUNPATH:
            runPath = entry.d_un.d_val + 1; // + 1: zero means none
            break;
        case DT_RPATH:
            rPath = entry.d_un.d_val + 1;
            break;
        default:
            break;
        }
    }
    // DT_STRTAB holds a memory address, so it has to be turned into a file offset before the names
    // can be read from the mapping.
    quint64 strings = 0;
    if (!hasStrtab || !fileOffsetOf(loads, strtab, &strings))
        return {};

    ElfDependencies result;
    for (quint64 name : needed) {
        const QByteArray text = stringAt(data, size, strings + name);
        if (!text.isEmpty())
            result.needed.append(text);
    }
    // The loader ignores DT_RPATH when DT_RUNPATH is there.
    if (const quint64 path = runPath ? runPath : rPath)
        result.runPath = stringAt(data, size, strings + path - 1).split(':');
    // A run path such as "a::b" splits into "a", "" and "b"; the empty entry would make find()
    // look in the root folder.
    result.runPath.removeAll(QByteArray());
    return result;
}

QByteArrayList loadOrder(const QByteArray &name)
{
    Walk walk;
    walk.visit(name, QStringList());
    return walk.order();
}

} // namespace loader
