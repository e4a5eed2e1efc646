#include "Common/base/hlsproxyport.h"
#include "TestKit/tempuserdata.h"

#include <QFile>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class HlsProxyPort : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(user.isValid()); }

    static HlsProxyPortRecord read()
    {
        HlsProxyPortRecord record;
        QString error;
        EXPECT_TRUE(readHlsProxyPortRecord(&record, &error)) << error.toStdString();
        return record;
    }
    static bool readsNone()
    {
        HlsProxyPortRecord record;
        return !readHlsProxyPortRecord(&record);
    }
    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    }

    testkit::TempUserData user;
    const QString key = hlsProxyPortKey();
};

TEST_F(HlsProxyPort, ANewRecordIsMadeAndRead)
{
    EXPECT_TRUE(readsNone());
    QString error;
    const std::unique_ptr<HlsProxyPortMemory> memory = HlsProxyPortMemory::open(&error);
    ASSERT_TRUE(memory) << error.toStdString();
    memory->write({40123, 777});
    const HlsProxyPortRecord record = read();
    EXPECT_EQ(record.port, 40123);
    EXPECT_EQ(record.pid, 777);
}

// The newest proxy's port wins, and an older proxy that ends takes only its own record away.
TEST_F(HlsProxyPort, AnEndingProxyClearsTheRecordOnlyWhileItIsItsOwn)
{
    auto older = HlsProxyPortMemory::open();
    ASSERT_TRUE(older);
    older->write({1, 1});
    auto newer = HlsProxyPortMemory::open();
    ASSERT_TRUE(newer);
    newer->write({40124, 778});
    older.reset();
    EXPECT_EQ(read().port, 40124);
    newer.reset();
    EXPECT_TRUE(readsNone());
}

// Tests run side by side, each in a home of its own: a record never reaches another home.
TEST_F(HlsProxyPort, EachRuntimeFolderHasARecordOfItsOwn)
{
    auto outer = HlsProxyPortMemory::open();
    ASSERT_TRUE(outer);
    outer->write({40125, 779});
    {
        testkit::TempUserData inner;
        ASSERT_TRUE(inner.isValid());
        EXPECT_TRUE(readsNone());
        auto memory = HlsProxyPortMemory::open();
        ASSERT_TRUE(memory);
        memory->write({40126, 780});
        EXPECT_EQ(read().port, 40126);
    }
    EXPECT_EQ(read().port, 40125);
}

// Another program's System V segment under the key a record path used to give (ftok, as Qt
// keys its segments) is neither written into nor in the way.
TEST_F(HlsProxyPort, AnotherProgramsSegmentUnderTheOldKeyIsLeftAlone)
{
    // The key of a file made anew is another whenever its inode is; one already in use is passed.
    int id = -1;
    for (int attempt = 0; attempt < 8 && id == -1; ++attempt) {
        QFile::remove(key);
        QFile keyFile(key);
        ASSERT_TRUE(keyFile.open(QIODevice::WriteOnly));
        keyFile.close();
        const key_t oldKey = ::ftok(QFile::encodeName(key).constData(), 'Q');
        ASSERT_NE(oldKey, -1);
        id = ::shmget(oldKey, 16, IPC_CREAT | IPC_EXCL | 0600);
    }
    ASSERT_NE(id, -1) << "no free key";
    void *foreign = ::shmat(id, nullptr, 0);
    ASSERT_NE(foreign, reinterpret_cast<void *>(-1));
    std::memcpy(foreign, "another program!", 16);

    auto memory = HlsProxyPortMemory::open();
    EXPECT_TRUE(memory);
    if (memory)
        memory->write({40127, 781});
    EXPECT_EQ(read().port, 40127);
    EXPECT_EQ(QByteArray(static_cast<const char *>(foreign), 16), QByteArray("another program!"));
    ::shmdt(foreign);
    ::shmctl(id, IPC_RMID, nullptr);
}

// Only a plain file under the one name is the record. Whatever else stands there reads as no
// record, at once; the proxy makes its record in its place and never writes through a link.
TEST_F(HlsProxyPort, WhatElseHoldsTheNameIsNoRecordAndIsNotWrittenThrough)
{
    const QString other = user.runtimeDir() + QStringLiteral("/other");
    const QByteArray otherBytes = "ABCDEFGH";
    struct Case
    {
        const char *what;
        std::function<bool()> plant;
        bool opens;
    };
    const QByteArray path = QFile::encodeName(key);
    const QByteArray otherPath = QFile::encodeName(other);
    const auto write = [](const QString &where, const QByteArray &bytes) {
        QFile file(where);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    const QList<Case> cases{
        {"an empty file", [&] { return write(key, {}); }, true},
        {"a file shorter than a record", [&] { return write(key, "\x01\x02\x03"); }, true},
        {"a record of zeros", [&] { return write(key, QByteArray(8, '\0')); }, true},
        {"a symbolic link", [&] { return ::symlink(otherPath.constData(), path.constData()) == 0; }, true},
        {"a hard link", [&] { return ::link(otherPath.constData(), path.constData()) == 0; }, true},
        {"a pipe", [&] { return ::mkfifo(path.constData(), 0600) == 0; }, true},
        {"a folder", [&] { return ::mkdir(path.constData(), 0700) == 0; }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ::unlink(path.constData());
        ::rmdir(path.constData());
        ASSERT_TRUE(write(other, otherBytes));
        ASSERT_TRUE(c.plant());
        EXPECT_TRUE(readsNone());

        QString error;
        auto memory = HlsProxyPortMemory::open(&error);
        EXPECT_EQ(bool(memory), c.opens) << error.toStdString();
        if (memory) {
            memory->write({40128, 782});
            EXPECT_EQ(read().port, 40128);
        }
        EXPECT_EQ(contents(other), otherBytes);
    }
    ::rmdir(path.constData());
}

} // namespace
