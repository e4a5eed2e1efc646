#include "StreamCore/hlscache/hlsvariantlist.h"

#include "Common/base/comfile.h"
#include "Common/nettool/cnetworkrequest.h"
#include "Common/nettool/comnettool.h"
#include "Common/playlist/playlistsyntax.h"
#include "Common/toolkit/comtool.h"

#include <QDebug>
#include <QUrl>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>

namespace {

// Seconds as ms. A duration of more than a year either way is no stream's, and reads as 0.
qint64 toMs(double seconds)
{
    constexpr double kYearSeconds = 365.0 * 24 * 3600;
    return std::abs(seconds) < kYearSeconds ? qint64(seconds * 1000.0) : 0;
}

void refuseNumber(const QString &line)
{
    qDebug() << "[OrvaPlayer]"
             << "refused a number that fits no segment:" << line.left(200);
}

// A tag's decimal integer: 0 when it is none, false (the playlist refused) when it is larger
// than `largest`.
bool readNumber(const QString &line, qint64 &value, qint64 largest)
{
    qint64 number = 0;
    switch (playlistsyntax::readInteger(playlistsyntax::tagValue(line), number)) {
    case playlistsyntax::IntegerRead::NotANumber:
        value = 0;
        return true;
    case playlistsyntax::IntegerRead::Read:
        if (number <= largest) {
            value = number;
            return true;
        }
        break;
    case playlistsyntax::IntegerRead::TooLarge:
        break;
    }
    refuseNumber(line);
    return false;
}

QString headerValue(const QByteArray &raw)
{
    QByteArray value = raw;
    value.replace("\r\n", "");
    const int nul = value.indexOf('\0');
    if (nul >= 0)
        value.truncate(nul);
    return QString::fromUtf8(value).trimmed();
}

} // namespace

bool HlsVariantList::hasSegment(const HlsVariant &variant, const QByteArray &url, int &segmentId,
                                qint64 byteOffset)
{
    // The newest: an address the origin lists again (a repeated slate) is that latest segment.
    for (auto segment = variant.segments.rbegin(); segment != variant.segments.rend(); ++segment) {
        if ((*segment)->remoteUrl == url && (*segment)->byteOffset == byteOffset) {
            segmentId = int((*segment)->segId);
            return true;
        }
    }
    return false;
}

bool HlsVariantList::parseM3u8(const QString &url, int variantIndex)
{
    std::unique_lock<std::recursive_mutex> lock(m_mutex);
    m_playlist_read = false;
    if (url.isEmpty()) {
        m_error.setError(ORVA_ERR_CDN_M3U8_PARSE, QStringLiteral("url is empty."));
        return false;
    }
    if (!m_valid)
        return false;
    if (variantIndex >= 0 && variantIndex >= int(m_variants.size())) {
        qDebug() << "[OrvaPlayer]" << __func__ << "Index out of range. index:" << variantIndex
                 << ", size = " << m_variants.size();
        return false;
    }

    CNetworkRequest request;
    request.putHeader("clientsid", ComFile::getMemoryContent("Statistics/client_sid"));
    if (m_media_type == 5) {
        request.putHeader("uid", ComFile::getMemoryContent("Statistics/user_id"));
        request.putHeader("utid", ComNetTool::GetMacAddress());
        request.putHeader("userip", ComFile::getMemoryContent("Statistics/user_ip"));
    }
    const QString sessionKey = m_session_key;
    request.setUrl(url.toUtf8().toStdString());
    // The getters stay free while the origin answers (unless the caller holds the lock itself).
    lock.unlock();
    HttpHeaderList headers;
    std::string finalUrl;
    const std::pair<std::string, OrvaError> result = ComNetTool::GetHttpInfo(request, headers, &finalUrl);
    lock.lock();
    m_error = result.second;

    QString cdnServer = QStringLiteral("0");
    QString cdnClient = QStringLiteral("0");
    if (!headers.isEmpty()) {
        cdnServer = cdnClient = QStringLiteral("NV");
        for (const auto &header : headers) {
            if (header.first == "cdnsip")
                cdnServer = headerValue(header.second);
            else if (header.first == "cdncip")
                cdnClient = headerValue(header.second);
        }
    }
    qDebug() << "[OrvaPlayer]" << "m3u8 url: " << url;
    qDebug() << "[OrvaPlayer]" << "cdnsip: " << cdnServer;
    qDebug() << "[OrvaPlayer]" << "cdncip: " << cdnClient;
    ComFile::writePlaySessionMessage(sessionKey, {{QStringLiteral("cdnsip"), cdnServer},
                                                  {QStringLiteral("cdncip"), cdnClient},
                                                  {QStringLiteral("tsUrl"), QUrl(url).path(QUrl::FullyDecoded)}});

    if (m_error.getHttpStatus() != 200 || result.first.empty()) {
        m_error.setError(ORVA_ERR_CDN_M3U8_REQUEST, OrvaError(ORVA_ERR_CDN_M3U8_REQUEST, QString()).getErrMsg());
        m_error.setCdnSipAndCip(cdnServer, cdnClient);
        m_error.setErrUrl(url);
        qDebug() << "[OrvaPlayer]" << __func__ << url << m_error;
        return false;
    }
    // Addresses in the playlist are relative to where it came from after redirects.
    return readPlaylist(finalUrl.empty() ? url : QString::fromStdString(finalUrl), result.first, variantIndex);
}

bool HlsVariantList::readPlaylist(const QString &url, const std::string &body, int variantIndex)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_playlist_read = false;
    const QString text = QString::fromUtf8(body.data(), int(body.size()));
    if (!m_valid) {
        qDebug() << "[OrvaPlayer]" << "Parse m3u8 error, url=" << url << ",data:" << text;
        return false;
    }
    if (variantIndex >= 0 && variantIndex >= int(m_variants.size()))
        return false;
    qDebug() << "logkey_player_detail" << __func__ << "m3u8 content:" << text;
    // Checked on the bytes: the text decoder would hide a byte-order mark in front.
    if (body.compare(0, 7, "#EXTM3U") != 0) {
        m_error.setError(ORVA_ERR_CDN_M3U8_PARSE, QStringLiteral("file not start with '#EXTM3U'"));
        qDebug() << "[OrvaPlayer]" << "M3u8 file doesn't start with '#EXTM3U', url = " << url << "data = " << text;
        return false;
    }
    m_playlist_read = true;
    const QStringList lines = playlistsyntax::lines(QByteArray::fromStdString(body));
    // The cache follows the variants only: their sound would be lost.
    if (variantIndex < 0 && playlistsyntax::namesAudioRendition(lines)) {
        m_not_carried = true;
        m_error.setError(ORVA_ERR_CDN_MAIN_M3U8_PARSE, QStringLiteral("audio renditions of their own"));
        qDebug() << "[OrvaPlayer]" << __func__ << "not carried by the cache: audio renditions of their own," << url;
        return false;
    }

    bool changed = false;
    const bool master = text.contains(QLatin1String("#EXT-X-STREAM-INF:"));
    if (!master && m_variants.empty()) {
        auto variant = std::make_unique<HlsVariant>();
        variant->playlistUrl = url.toUtf8();
        m_variants.push_back(std::move(variant));
        changed = true;
    }
    int current = variantIndex >= 0 ? variantIndex : qMax(0, int(m_variants.size()) - 1);

    qint64 running = 0;
    qint64 duration = 0;
    bool durationSeen = false;
    // A byte range names the next segment's bytes only; without "@offset" they follow on from
    // the previous range.
    qint64 byteLength = -1;
    qint64 byteOffset = 0;
    qint64 rangeEnd = 0;
    bool rangeSkipped = false;
    playlistsyntax::KeyInForce key;
    QByteArray mapTag;
    bool variantLineSeen = false;

    // A number no segment can have: the playlist is no playlist of this stream.
    const auto refused = [this] {
        m_error.setError(ORVA_ERR_CDN_M3U8_PARSE, QStringLiteral("number out of range"));
        return false;
    };
    const playlistsyntax::Resolver absolute(url);
    for (int n = 1; n < lines.size(); ++n) {
        const QString &line = lines.at(n);

        if (line.startsWith(QLatin1String("#EXT-X-STREAM-INF:"))) {
            if (!m_valid)
                return false;
            auto variant = std::make_unique<HlsVariant>();
            const playlistsyntax::Attributes attributes(playlistsyntax::tagValue(line));
            if (attributes.has(QStringLiteral("BANDWIDTH"), Qt::CaseInsensitive))
                variant->bandwidth = int(attributes.integer(QStringLiteral("BANDWIDTH"), 0, Qt::CaseInsensitive));
            if (attributes.has(QStringLiteral("RESOLUTION"), Qt::CaseInsensitive))
                variant->resolution = attributes.value(QStringLiteral("RESOLUTION"), Qt::CaseInsensitive).toUtf8();
            m_variants.push_back(std::move(variant));
            current = int(m_variants.size()) - 1;
            variantLineSeen = true;
            changed = true;
        } else if (line.startsWith(QLatin1String("#EXT-X-TARGETDURATION:"))) {
            if (!m_valid)
                return false;
            qint64 seconds = 0;
            if (!readNumber(line, seconds, std::numeric_limits<qint64>::max()))
                return refused();
            if (current < int(m_variants.size()))
                m_variants[size_t(current)]->targetDuration = toMs(double(seconds));
        } else if (line.startsWith(QLatin1String("#EXT-X-MEDIA-SEQUENCE:"))) {
            if (!m_valid)
                return false;
            // Segment ids are ints here: a sequence past them is refused, not cut short.
            if (!readNumber(line, running, std::numeric_limits<int>::max()))
                return refused();
            // A variant is numbered by its first read, 0 as well as any other; a re-read is merged
            // by that numbering, or a live window's next segment would be passed over.
            if (current < int(m_variants.size()) && m_variants[size_t(current)]->segments.empty())
                m_variants[size_t(current)]->mediaSequence = int(running);
        } else if (playlistsyntax::isTag(line, QLatin1String("#EXT-X-ENDLIST"))) {
            if (!m_valid)
                return false;
            if (current < int(m_variants.size()))
                m_variants[size_t(current)]->ended = true;
        } else if (line.startsWith(QLatin1String("#EXTINF:"))) {
            duration = toMs(playlistsyntax::leadingNumber(playlistsyntax::tagValue(line)));
            durationSeen = true;
        } else if (line.startsWith(QLatin1String("#EXT-X-BYTERANGE:"))) {
            switch (playlistsyntax::readByteRange(playlistsyntax::tagValue(line), rangeEnd, byteLength, byteOffset)) {
            case playlistsyntax::RangeRead::Refuse:
                refuseNumber(line);
                return refused();
            case playlistsyntax::RangeRead::Skip:
                qDebug() << "[OrvaPlayer]" << __func__ << "passed over a segment of no byte range:" << line.left(200);
                rangeSkipped = true;
                break;
            case playlistsyntax::RangeRead::Read:
                rangeSkipped = false;
                break;
            }
        } else if (line.startsWith(QLatin1String("#EXT-X-START:"))) {
            double offset = 0;
            if (!playlistsyntax::readStart(line, offset)) {
                continue;
            } else if (master) {
                m_has_master_start = true;
                m_master_start = offset;
            } else if (current < int(m_variants.size())) {
                m_variants[size_t(current)]->hasStart = true;
                m_variants[size_t(current)]->startOffset = offset;
            }
        } else if (line.startsWith(QLatin1String("#EXT-X-KEY:"))) {
            key.read(line);
        } else if (line.startsWith(QLatin1String("#EXT-X-MAP:"))) {
            mapTag = playlistsyntax::withAbsoluteUri(line, url).toUtf8();
        } else if (!playlistsyntax::isUri(line)) {
            continue;
        } else {
            if (!m_valid)
                return false;
            const QByteArray address = absolute(line).toUtf8();
            if (variantLineSeen && current < int(m_variants.size()))
                m_variants[size_t(current)]->playlistUrl = address;
            if (!durationSeen)
                continue;
            const bool named = playlistsyntax::mayName(url, QString::fromUtf8(address))
                               && playlistsyntax::keyMayName(url, key.tagFor(0, url))
                               && playlistsyntax::tagMayName(url, QString::fromUtf8(mapTag));
            if (!named || rangeSkipped) {
                if (!named)
                    qDebug() << "[OrvaPlayer]" << __func__
                             << "dropped a segment naming no network address:" << address.left(200);
                byteLength = -1;
                rangeSkipped = false;
                ++running;
                continue;
            }
            const qint64 sequence = running;
            const qint64 length = byteLength;
            const qint64 offset = length >= 0 ? byteOffset : 0;
            if (length >= 0)
                rangeEnd = playlistsyntax::rangeEnd(offset, length);
            byteLength = -1;

            if (m_variants.empty()) {
                m_variants.push_back(std::make_unique<HlsVariant>());
                current = 0;
                changed = true;
            }
            if (current >= int(m_variants.size()))
                continue;
            HlsVariant &variant = *m_variants[size_t(current)];
            const qint64 next = qint64(variant.mediaSequence) + qint64(variant.segments.size());
            if (running < next) {
                ++running;
                continue;
            }
            int knownId = 0;
            // Only when the origin's numbers ran ahead of ours have they drifted, and the address
            // re-aligns them; where they agree, an address listed again (a repeated slate) is
            // the next segment, kept as such.
            if (running > next && hasSegment(variant, address, knownId, offset)) {
                running = qint64(knownId) + 1;
                continue;
            }
            // Each listing of an address has a file of its own: the first one's is deleted
            // once played, and a second download must not rewrite a file being read.
            int repeat = 0;
            for (const HlsSegmentPtr &held : variant.segments)
                repeat += held->remoteUrl == address && held->byteOffset == offset ? 1 : 0;
            HlsSegmentPtr segment;
            try {
                segment = std::make_shared<HlsSegment>();
            } catch (const std::bad_alloc &) {
                ComTool::handleOutOfMemory(false);
                return false;
            }
            segment->segId = next;
            segment->variantIndex = current;
            segment->duration = duration;
            segment->startPos = variant.segments.empty() ? 0 : variant.segments.back()->endPos();
            segment->byteOffset = offset;
            segment->totalSize = length;
            segment->rangeLength = length;
            segment->keyTag = key.tagFor(sequence, url).toUtf8();
            segment->mapTag = mapTag;
            segment->remoteUrl = address;
            segment->repeat = repeat;
            variant.segments.push_back(segment);
            addSegmentToDownload(variant.segments, m_update_playing_seg_no, current);
            changed = true;
            if (m_media_type == 1 || m_media_type == 2)
                qDebug() << "[OrvaPlayer]"
                         << QStringLiteral("Update var index:%1, band width:%2, seg_id:%3, segments.size:%4, currentPlaing:%5")
                                .arg(current)
                                .arg(variant.bandwidth)
                                .arg(segment->segId)
                                .arg(variant.segments.size())
                                .arg(m_current_seg_no.load());
            ++running;
        }
    }

    if (changed)
        return true;
    const qint64 elapsed = m_live_update_timer.isValid() ? m_live_update_timer.elapsed() : 0;
    qDebug() << "[OrvaPlayer]" << "No segment updated, and failed elapse time = " << elapsed;
    if (m_live_update_timer.isValid() && elapsed > m_live_stall_log_ms)
        qDebug() << "[OrvaPlayer]" << "M3U8 file:" << text;
    return false;
}
