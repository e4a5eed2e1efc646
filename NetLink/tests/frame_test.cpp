/*
 * Pins down the frame format and the refusals of NetLink::packageData() by comparing whole frames
 * or fields at fixed offsets. The last test also feeds a written frame to a CTcpSocket, to show
 * that writer and parser agree on a sum that overflows.
 */
#include "NetLink/tests/framehelpers.h"

#include <gtest/gtest.h>

TEST(FrameWriter, WritesTheBigEndianHeaderCheckSumAndPayload)
{
    Cmd_Data d = record(0x1234, 2, "abc");
    d.check = 12345;
    // The expected words are head, cmd, cid, length, check, reserved (-1) and payload count,
    // followed by the three payload bytes.
    const QByteArray frame = NetLink::packageData(2, d);
    // check = 0xAABB + 0x1234 + 2 + 3 = 0xBCF4
    EXPECT_EQ(frame.toHex(' '), QByteArray("00 00 aa bb 00 00 12 34 00 00 00 02 00 00 00 03 "
                                           "00 00 bc f4 ff ff ff ff 00 00 00 03 61 62 63"));
    // The caller's record now carries the head and length; its own check value is left alone.
    EXPECT_EQ(d.head, 0xAABB);
    EXPECT_EQ(d.length, 3);
    EXPECT_EQ(d.check, 12345);
}

TEST(FrameWriter, NullAndEmptyPayloadsDiffer)
{
    Cmd_Data null = record(109, 1, QByteArray());
    const QByteArray nullFrame = NetLink::packageData(1, null);
    ASSERT_EQ(nullFrame.size(), 28);
    // Offset 24 holds the payload count and offset 12 the length; the length is 0 for null and
    // empty alike, so only the count tells them apart.
    EXPECT_EQ(nullFrame.mid(24).toHex(), "ffffffff");
    EXPECT_EQ(nullFrame.mid(12, 4).toHex(), "00000000");

    Cmd_Data empty = record(100, 2, QByteArray(""));
    const QByteArray emptyFrame = NetLink::packageData(2, empty);
    ASSERT_EQ(emptyFrame.size(), 28);
    EXPECT_EQ(emptyFrame.mid(24).toHex(), "00000000");
}

TEST(FrameWriter, RefusesLowCommandsAndAnotherClientsRecord)
{
    // 99 and 100 lie on either side of the lowest accepted command; the largest value shows that
    // there is no upper limit.
    const std::pair<quint32, bool> commands[] = {{0, false}, {99, false}, {100, true}, {0xFFFFFFFFu, true}};
    for (const auto &[cmd, written] : commands) {
        Cmd_Data d = record(cmd, 1, "x");
        EXPECT_EQ(!NetLink::packageData(1, d).isEmpty(), written) << cmd;
    }
    Cmd_Data other = record(200, 1, "payload", 7);
    // Given a value other than zero so that a refusal that touched the field would show.
    other.check = 5;
    EXPECT_TRUE(NetLink::packageData(2, other).isEmpty());
    EXPECT_EQ(other.head, 0);
    EXPECT_EQ(other.length, 0);
    EXPECT_EQ(other.check, 5);
    EXPECT_EQ(other.reserved, 7);
    EXPECT_EQ(other.payload, QByteArray("payload"));

    // A payload the receiving end would refuse is not written either.
    Cmd_Data huge = record(200, 1, QByteArray(NetLink::kMaxPayload + 1, 'x'));
    EXPECT_TRUE(NetLink::packageData(1, huge).isEmpty());
}

TEST(FrameWriter, CheckSumWrapsAroundAndTheReaderAcceptsIt)
{
    // 0xFFFFFFFF acts as -1 modulo 2^32, so the sum is the other terms less one.
    EXPECT_EQ(NetLink::makeCRC(0xFFFFFFFFu, 2, 3, 0xAABB), 2u + 3u + 0xAABBu - 1u);
    EXPECT_TRUE(NetLink::checkCRC(0xAABB, 0xFFFFFFFFu, 7, 0, 7u + 0xAABBu - 1u));
    EXPECT_FALSE(NetLink::checkCRC(0xAABB, 0xFFFFFFFFu, 7, 0, 7u + 0xAABBu));

    Cmd_Data d = record(0xFFFFFFFFu, 7, QByteArray());
    const QByteArray frame = NetLink::packageData(7, d);
    // 7 + 0xAABB - 1 is 0xAAC1; number() drops leading zeros, so padding makes it 0000aac1.
    EXPECT_EQ(frame.mid(16, 4).toHex(), QByteArray::number(7u + 0xAABBu - 1u, 16).rightJustified(8, '0'));
    // No connection is needed: appendReceData() parses at once and emits within the call.
    CTcpSocket socket;
    Received got;
    QObject::connect(&socket, &CTcpSocket::receiveData, [&got](quint32 c, CMD_DATA &d) { got(c, d); });
    socket.appendReceData(frame);
    ASSERT_EQ(got.records.size(), 1u);
    EXPECT_EQ(got.records[0].cmd, 0xFFFFFFFFu);
}
