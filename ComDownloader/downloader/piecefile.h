#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/types.h>

// The local file of one piece, opened once and written in place at each chunk's offset.
class PieceFile
{
public:
    PieceFile() = default;
    ~PieceFile() { close(); }
    PieceFile(const PieceFile &) = delete;
    PieceFile &operator=(const PieceFile &) = delete;

    // Opens `path`; a missing file, or one of another size than `size`, is made anew at that
    // size and `created` says so (its old bytes are then worthless). 0, or 103 when the file
    // cannot be made, with nothing left behind; DL_SYSTEM_ERROR + ELOOP when the path is a
    // symbolic link or a file with another hard link (refused, never written through); when the
    // file would grow by more than its disk has free, DL_LARGER_THAN_FREE if it is larger than the
    // whole disk, else DL_SYSTEM_ERROR + ENOSPC (the disk is full).
    int openSized(const std::string &path, uint64_t size, bool &created);
    // 0, or 103 unless every byte was written.
    int writeAt(uint64_t offset, const char *data, size_t size);
    bool isOpenAt(const std::string &path) const { return m_fd >= 0 && path == m_path; }
    // Puts the written bytes on the disk: 0, or 103.
    int sync();
    void close();

    // A file of `size` bytes reserved on the disk; where the file system cannot reserve, each
    // 4096-byte block starts with 0x01 and the rest is 0. 0 or 103 (a partial file is removed);
    // DL_SYSTEM_ERROR + ELOOP, the file untouched, when it is a link.
    static int createEmptyFile(const std::string &path, int64_t size);
    // Whether the file begins as an MPEG transport stream does: a sync byte 0x47 at offset 0 and,
    // when it is longer than one packet, at 188. An error page a server answered "200" with
    // does not.
    static bool looksLikeTransportStream(const std::string &path);

private:
    int m_fd = -1;
    std::string m_path;
};

struct statvfs;

namespace piecefile_testing {
// Stand-ins for posix_fallocate, pwrite and statvfs, to show disk-full and unsupported
// reservations and a disk that other files have filled.
void setReserve(int (*reserve)(int fd, off_t offset, off_t length));
void setWrite(ssize_t (*write)(int fd, const void *data, size_t size, off_t offset));
void setStatvfs(int (*statvfs)(const char *folder, struct statvfs *info));
}
