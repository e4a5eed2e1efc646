#include "NetLink/tests/framehelpers.h"

#include <gtest/gtest.h>

// The frame reader fed directly, byte run by byte run, as a connection would feed it.
class FrameReader : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QObject::connect(&m_socket, &CTcpSocket::receiveData,
                         [this](quint32 cid, CMD_DATA &d) { m_got(cid, d); });
    }
    std::vector<QByteArray> payloads() const
    {
        std::vector<QByteArray> out;
        for (const Cmd_Data &d : m_got.records)
            out.push_back(d.payload);
        return out;
    }

    CTcpSocket m_socket;
    Received m_got;
};

TEST_F(FrameReader, DeliversEveryFieldAndANullPayloadAsEmpty)
{
    m_socket.appendReceData(frameOf(record(321, 9, "body", 42)) + frameOf(record(109, 1, QByteArray())));
    ASSERT_EQ(m_got.records.size(), 2u);
    const Cmd_Data &a = m_got.records[0];
    EXPECT_EQ(a.head, 0xAABB);
    EXPECT_EQ(a.cmd, 321u);
    EXPECT_EQ(a.cid, 9u);
    EXPECT_EQ(a.length, 4);
    EXPECT_EQ(quint32(a.check), 0xAABBu + 321u + 9u + 4u);
    EXPECT_EQ(a.reserved, 42);
    EXPECT_EQ(a.payload, QByteArray("body"));
    EXPECT_EQ(m_got.records[1].length, 0);
    EXPECT_TRUE(m_got.records[1].payload.isEmpty());
    EXPECT_EQ(m_socket.receiveBufferSize(), 0);
}

TEST_F(FrameReader, AFrameSplitAnywhereIsDeliveredOnceWhenComplete)
{
    const QByteArray first = frameOf(record(200, 1, "first-payload"));
    const QByteArray second = frameOf(record(201, 1, "second"));
    const QByteArray stream = first + second;
    for (int cut = 1; cut < stream.size(); ++cut) {
        m_got.records.clear();
        m_socket.appendReceData(stream.left(cut));
        const size_t early = m_got.records.size();
        EXPECT_EQ(early, cut >= first.size() ? 1u : 0u) << cut;
        m_socket.appendReceData(stream.mid(cut));
        EXPECT_EQ(payloads(), (std::vector<QByteArray>{"first-payload", "second"})) << cut;
        EXPECT_EQ(m_socket.receiveBufferSize(), 0) << cut;
    }
}

TEST_F(FrameReader, DropsBytesBeforeThePatternAndResynchronises)
{
    m_socket.appendReceData(QByteArray("noise\x00\xAA", 7) + frameOf(record(200, 1, "a")));
    EXPECT_EQ(payloads(), (std::vector<QByteArray>{"a"}));

    // A run without the pattern is discarded; a frame begun in it is lost, the next one arrives.
    m_got.records.clear();
    const QByteArray lost = frameOf(record(200, 1, "lost"));
    m_socket.appendReceData(QByteArray("garbage") + lost.mid(4, 10));
    // At most the bytes that could begin the next pattern stay.
    EXPECT_LE(m_socket.receiveBufferSize(), 3);
    m_socket.appendReceData(lost.mid(14) + frameOf(record(200, 1, "next")));
    EXPECT_EQ(payloads(), (std::vector<QByteArray>{"next"}));
}

TEST_F(FrameReader, AWrongCheckDiscardsTheBufferButLaterFramesArrive)
{
    const QByteArray bad = rawFrame(200, 1, 1, 1, "x", 0xFFFFFFFFu, 1);
    m_socket.appendReceData(bad + frameOf(record(200, 1, "behind")));
    EXPECT_TRUE(m_got.records.empty());
    EXPECT_EQ(m_socket.receiveBufferSize(), 0);
    m_socket.appendReceData(frameOf(record(200, 1, "after")));
    EXPECT_EQ(payloads(), (std::vector<QByteArray>{"after"}));
}

TEST_F(FrameReader, RefusesFramesWhoseLengthCannotBeHonest)
{
    const std::pair<const char *, QByteArray> hostile[] = {
        {"negative length", rawFrame(200, 1, 0xFFFFFFF0u, 0xFFFFFFF0u, "")},
        {"length over the cap", rawFrame(200, 1, quint32(NetLink::kMaxPayload) + 1, quint32(NetLink::kMaxPayload) + 1, "")},
        {"largest length", rawFrame(200, 1, 0x7FFFFFFFu, 0x7FFFFFFFu, "")},
        {"count below length", rawFrame(200, 1, 8, 4, "abcdefgh")},
        {"count above length", rawFrame(200, 1, 4, 8, "abcdefgh")},
        {"null count with a length", rawFrame(200, 1, 5, 0xFFFFFFFFu, "abcde")},
    };
    for (const auto &[name, bytes] : hostile) {
        m_got.records.clear();
        m_socket.appendReceData(bytes + frameOf(record(200, 1, "behind")));
        EXPECT_TRUE(m_got.records.empty()) << name;
        EXPECT_EQ(m_socket.receiveBufferSize(), 0) << name;
    }
}

TEST_F(FrameReader, AHeaderClaimingALargePayloadReservesNothingAhead)
{
    const quint32 claimed = quint32(NetLink::kMaxPayload);
    m_socket.appendReceData(rawFrame(200, 1, claimed, claimed, "abcd"));
    EXPECT_TRUE(m_got.records.empty());
    EXPECT_EQ(m_socket.receiveBufferSize(), NetLink::kFrameHeaderSize + 4);
    EXPECT_LT(m_socket.receiveBufferCapacity(), 64 * 1024);

    // The frame still arrives whole once its bytes do.
    const QByteArray rest = patterned(int(claimed) - 4);
    m_socket.appendReceData(rest);
    ASSERT_EQ(m_got.records.size(), 1u);
    EXPECT_EQ(m_got.records[0].payload, "abcd" + rest);
}
