/*
 * Checks how a PlayerError turns an HTTP status, or an error kind with an optional detail text,
 * into its code strings, FFmpeg number and message, on values built in place with no player or
 * server.
 */
#include "MediaKit/playererror.h"

#include <gtest/gtest.h>

using namespace mediakit;

namespace {

TEST(PlayerError, HttpAnswersCarryFfmpegNumbersAndTheSystemCodes)
{
    // FFmpeg packs such an error as the negative of four bytes, 0xF8 lowest and then three
    // characters: 400 is -0x303034F8, or -808465656. 410 and 503 have no number of their own and
    // share the 4XX and 5XX ones.
    const struct {
        int status;
        const char *code;
        int ffmpeg;
    } cases[] = {
        {400, "C-400", -808465656}, {401, "C-401", -825242872}, {403, "C-403", -858797304},
        {404, "C-4042", -875574520}, {410, "C-499", -1482175736}, {503, "C-599", -1482175992},
    };
    for (const auto &c : cases) {
        const PlayerError e = PlayerError::fromHttpStatus(PlayerError::OpenError, c.status);
        EXPECT_EQ(e.getOrvaAVErrorCode(), QString::fromLatin1(c.code)) << c.status;
        EXPECT_EQ(e.ffmpegErrorCode(), c.ffmpeg) << c.status;
        EXPECT_EQ(e.getStrErrorCode(), QString::number(c.ffmpeg)) << c.status;
        EXPECT_TRUE(e.string().startsWith(QStringLiteral("Open media error: Server returned ")))
            << e.string().toStdString();
    }
}

TEST(PlayerError, KindsWithoutAnHttpAnswer)
{
    EXPECT_EQ(PlayerError(PlayerError::StreamNotFound).getOrvaAVErrorCode(), QStringLiteral("C-4041"));
    EXPECT_EQ(PlayerError(PlayerError::ReadError).getOrvaAVErrorCode(), QStringLiteral("C-6005"));
    EXPECT_EQ(PlayerError(PlayerError::NetworkError, QStringLiteral("Failed to resolve hostname x")).getOrvaAVErrorCode(),
              QStringLiteral("C-1003"));
    // Same kind as above: the detail text alone decides between the two codes.
    EXPECT_EQ(PlayerError(PlayerError::NetworkError, QStringLiteral("Connection refused")).getOrvaAVErrorCode(),
              QStringLiteral("C-1004"));
    EXPECT_EQ(PlayerError(PlayerError::FormatError).getOrvaAVErrorCode(), QStringLiteral("C9999"));
    // A default error has an empty code, while a FormatError has a code but an empty number
    // string.
    EXPECT_TRUE(PlayerError().getOrvaAVErrorCode().isEmpty());
    EXPECT_TRUE(PlayerError(PlayerError::FormatError).getStrErrorCode().isEmpty());
    // The texts the engine looks for.
    EXPECT_TRUE(PlayerError(PlayerError::ReadError, QStringLiteral("x")).string().contains(QStringLiteral("Error reading stream data")));
    EXPECT_EQ(PlayerError(PlayerError::OpenError, QStringLiteral("interrupted by user")).string(),
              QStringLiteral("Open media error: interrupted by user"));
}

} // namespace
