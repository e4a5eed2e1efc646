#include "ComDownloader/downloader/taskworker.h"

#include "ComDownloader/downloader/downloadlog.h"

#include <ace/Log_Msg.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace {

std::mutex g_timingsLock;
taskWorker::Timings g_timings;

std::string requestText(const HttpAddress &target, const std::string &extra)
{
    std::string text;
    text.reserve(400);
    text += "GET ";
    text += target.path;
    text += " HTTP/1.1\r\n";
    text += "Accept: text/html, application/xhtml+xml, application/xml;q=0.9,image/webp,*/*;q=0.8\r\n";
    text += "Accept-Language: zh-cn,zh;q=0.8\r\n";
    // Bodies are stored as they arrive, so they must arrive uncoded.
    text += "Accept-Encoding: identity\r\n";
    text += "User-Agent: Mozilla/4.0 (compatible; MSIE 5.01; Windows NT 5.0) \r\n";
    text += extra;
    text += "Host:";
    text += target.authority;
    text += "\r\n\r\n";
    return text;
}

// A server that may answer differently soon: it is asked again after a wait.
bool serverInTrouble(int status)
{
    return (status >= 500 && status <= 599) || status == 408 || status == 429;
}

int64_t steadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int systemCode(int error)
{
    return DL_SYSTEM_ERROR + (error ? error : EIO);
}

// Up to the last byte when the length is known (0: not yet known).
std::string rangeHeader(uint64_t from, uint64_t rangeEnd)
{
    return "RANGE: bytes=" + std::to_string(from) + "-"
        + (rangeEnd > 0 ? std::to_string(rangeEnd - 1) : std::string()) + "\r\n";
}

} // namespace

void taskWorker::setTimings(const Timings &timings)
{
    std::lock_guard<std::mutex> lock(g_timingsLock);
    g_timings = timings;
}

taskWorker::Timings taskWorker::timings()
{
    std::lock_guard<std::mutex> lock(g_timingsLock);
    return g_timings;
}

taskWorker::taskWorker()
    : m_timings(timings())
    , m_buffer(kChunk)
{
    // Also for workers made without an engine (one-off downloads, tools): no debug lines.
    downloadlog::install();
}

taskWorker::~taskWorker() = default;

void taskWorker::init(IDownloadCallback *cb)
{
    callback = cb;
    cancelled.store(false);
}

int taskWorker::put(ACE_Message_Block *, ACE_Time_Value *)
{
    ACE_DEBUG((LM_INFO, "%t User cancel the task\n"));
    cancelled.store(true);
    return -1;
}

int taskWorker::svc()
{
    ACE_DEBUG((LM_DEBUG, "(%t) starting up \n"));
    ACE_Message_Block *message = nullptr;
    if (getq(message) == -1)
        ACE_DEBUG((LM_DEBUG, "获取队列任务失败"));
    else
        message->release();
    return -1;
}

bool taskWorker::parseURL(const std::string &address, std::string &host, std::string &path,
                          std::string &fileName)
{
    HttpAddress parsed;
    if (!HttpAddress::parse(address, parsed))
        return false;
    host = parsed.authority;
    path = parsed.path;
    fileName = parsed.fileName;
    return true;
}

HttpStream::Waits taskWorker::waits() const
{
    return HttpStream::Waits{m_timings.connectMs, m_timings.idleMs, m_timings.sliceMs, &cancelled};
}

void taskWorker::pause()
{
    pauseFor(m_timings.pauseMs);
}

void taskWorker::retryPause(int attempt)
{
    pauseFor(m_timings.retryMs << std::min(attempt, 10));
}

void taskWorker::pauseFor(int ms)
{
    using namespace std::chrono;
    const steady_clock::time_point end = steady_clock::now() + milliseconds(ms);
    while (!cancelled.load() && steady_clock::now() < end)
        std::this_thread::sleep_for(std::min<steady_clock::duration>(milliseconds(m_timings.sliceMs),
                                                                     end - steady_clock::now()));
}

void taskWorker::dropConnection()
{
    if (m_stream)
        m_stream->close();
    m_stream.reset();
    m_streamKey.clear();
    m_idle = false;
    m_pending.clear();
    m_inBody = false;
}

bool taskWorker::readHeader(std::string &head, int &error)
{
    std::string received;
    char buffer[4096];
    for (;;) {
        const ssize_t got = m_stream->receive(buffer, sizeof buffer, waits(), error);
        if (got <= 0) {
            if (got == 0)
                error = ECONNRESET;
            ACE_DEBUG((LM_INFO, "%t recv error:%d \n", error));
            return false;
        }
        const std::string::size_type from = received.size() < 3 ? 0 : received.size() - 3;
        received.append(buffer, static_cast<size_t>(got));
        const std::string::size_type end = received.find("\r\n\r\n", from);
        if (end != std::string::npos && end + 4 <= kMaxHeader) {
            head = received.substr(0, end + 4);
            m_pending = received.substr(end + 4);
            return true;
        }
        if (end != std::string::npos || received.size() >= kMaxHeader) {
            error = EMSGSIZE;
            return false;
        }
    }
}

taskWorker::Outcome taskWorker::exchange(const HttpAddress &target, const std::string &text,
                                         HttpAnswer &answer, int &error)
{
    // An idle kept-alive connection may have been closed by the server meanwhile: then one
    // fresh connection is tried before the pass counts as failed.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const bool reused = m_stream && m_idle && m_streamKey == target.connectionKey();
        if (!reused) {
            dropConnection();
            m_stream = HttpStream::make(target.secure);
            if ((error = m_stream->open(target, waits())) != 0) {
                dropConnection();
                return Outcome::ConnectFailed;
            }
            m_streamKey = target.connectionKey();
        }
        m_idle = false;
        m_pending.clear();
        if ((error = m_stream->sendAll(text, waits())) != 0) {
            dropConnection();
            if (reused && !cancelled.load())
                continue;
            ACE_ERROR((LM_ERROR, "ACE::send faild, %d\n", error));
            return Outcome::SendFailed;
        }
        std::string head;
        if (!readHeader(head, error) || !HttpAnswer::parse(head, answer)) {
            dropConnection();
            if (reused && !cancelled.load())
                continue;
            return Outcome::NoHeader;
        }
        return Outcome::Answered;
    }
    return Outcome::NoHeader;
}

taskWorker::Outcome taskWorker::request(std::string &address, int64_t extraFrom, uint64_t rangeEnd,
                                        HttpAnswer &answer, int &error)
{
    std::string current = address;
    for (int redirects = 0;; ++redirects) {
        HttpAddress target;
        if (!HttpAddress::parse(current, target)) {
            error = EINVAL;
            return Outcome::Refused;
        }
        const std::string extra = extraFrom >= 0 ? rangeHeader(static_cast<uint64_t>(extraFrom), rangeEnd)
                                                 : std::string();
        const Outcome outcome = exchange(target, requestText(target, extra), answer, error);
        if (outcome != Outcome::Answered || !answer.isRedirect() || answer.location.empty()) {
            address = current;
            return outcome;
        }
        dropConnection();
        const std::string next = target.resolve(answer.location);
        HttpAddress nextTarget;
        if (redirects + 1 > kMaxRedirects || !HttpAddress::parse(next, nextTarget)
            || (target.secure && !nextTarget.secure)) {
            ACE_ERROR((LM_ERROR, "redirect refused: %C\n", downloadlog::safeUrl(next).c_str()));
            error = EINVAL;
            return Outcome::Refused;
        }
        current = next;
    }
}

void taskWorker::positionBody(const std::string &address, uint64_t first, uint64_t end, bool closes)
{
    m_windowStartMs = steadyMs();
    m_windowBytes = 0;
    m_inBody = true;
    m_bodyAddress = address;
    m_bodyPos = first;
    m_bodyEnd = end;
    m_bodyCloses = closes;
    finishBodyIfDone();
}

void taskWorker::finishBodyIfDone()
{
    if (!m_inBody || m_bodyPos < m_bodyEnd)
        return;
    m_inBody = false;
    if (m_bodyCloses || !m_pending.empty())
        dropConnection();
    else
        m_idle = true;
}

bool taskWorker::readBody(char *into, size_t size, int &error)
{
    size_t filled = 0;
    if (!m_pending.empty()) {
        filled = std::min(size, m_pending.size());
        std::copy(m_pending.data(), m_pending.data() + filled, into);
        m_pending.erase(0, filled);
    }
    while (filled < size) {
        const ssize_t got = m_stream->receive(into + filled, size - filled, waits(), error);
        if (got <= 0) {
            if (got == 0)
                error = ECONNRESET;
            return false;
        }
        filled += static_cast<size_t>(got);
        if (!keepsPace(static_cast<size_t>(got), error))
            return false;
    }
    return true;
}

bool taskWorker::keepsPace(size_t received, int &error)
{
    m_windowBytes += received;
    const int64_t now = steadyMs();
    const int64_t elapsed = now - m_windowStartMs;
    if (m_timings.lowSpeedMs <= 0 || elapsed < m_timings.lowSpeedMs)
        return true;
    if (m_windowBytes * 1000 < static_cast<uint64_t>(m_timings.lowSpeedBytes) * static_cast<uint64_t>(elapsed)) {
        ACE_ERROR(
            (LM_ERROR, "%t %d bytes in %d ms: slower than the low-speed bound\n", int(m_windowBytes), int(elapsed)));
        error = ETIMEDOUT;
        return false;
    }
    m_windowStartMs = now;
    m_windowBytes = 0;
    return true;
}

int taskWorker::prepareDownloadSeg(std::string &address, uint64_t &length, const std::string &path,
                                   uint64_t &done)
{
    int troubled = 0;
    for (int pass = 0; pass < kProbePasses; ++pass) {
        if (cancelled.load())
            return DL_NO_ADDRESS;
        std::string current = address;
        HttpAnswer answer;
        int error = 0;
        // Ranged from the first byte too: a peer may answer a request without a range otherwise
        // than one with it (a whole-file redirect, another cache), and the piece is one download.
        const Outcome outcome = request(current, static_cast<int64_t>(done), 0, answer, error);
        if (outcome == Outcome::Refused)
            return DL_NO_ADDRESS;
        if (outcome != Outcome::Answered)
            continue;
        if (serverInTrouble(answer.status)) {
            dropConnection();
            if (troubled == kServerRetries)
                return DL_SERVER_ERROR;
            ACE_ERROR((LM_ERROR, "server answered %d, asking again\n", answer.status));
            retryPause(troubled++);
            --pass;
            continue;
        }

        uint64_t total = 0;
        uint64_t first = 0;
        uint64_t bodyEnd = 0;
        if (answer.coded || (answer.status != 416 && answer.lengthState != HttpAnswer::Length::Valid)) {
            ACE_ERROR((LM_ERROR, "getReadlAddr unexception \n"));
            dropConnection();
            return DL_NO_ADDRESS;
        }
        if (answer.status == 200) {
            total = bodyEnd = static_cast<uint64_t>(answer.contentLength);
        } else if (answer.status == 206 && answer.hasRange) {
            if (static_cast<uint64_t>(answer.rangeFirst) != done || answer.rangeTotal < 0
                || answer.contentLength != answer.rangeLast - answer.rangeFirst + 1) {
                // An answer for other bytes than asked: nothing of it is written.
                dropConnection();
                continue;
            }
            total = static_cast<uint64_t>(answer.rangeTotal);
            first = done;
            bodyEnd = static_cast<uint64_t>(answer.rangeLast) + 1;
        } else if (answer.status == 416 && answer.unsatisfiedRange
                   && static_cast<uint64_t>(answer.rangeTotal) == done) {
            // Every byte is already on disk (none, for an empty resource).
            total = first = bodyEnd = done;
            dropConnection();
        } else {
            ACE_ERROR((LM_ERROR, "getReadlAddr unexception \n"));
            dropConnection();
            return DL_NO_ADDRESS;
        }

        bool created = false;
        if (const int opened = m_file.openSized(path, total, created); opened != DL_OK) {
            dropConnection();
            return opened;
        }
        if (created && first > 0) {
            // The file had another length: the piece starts over, with a request from 0.
            done = 0;
            dropConnection();
            continue;
        }
        done = first;
        length = total;
        address = current;
        if (answer.status != 416)
            positionBody(current, first, bodyEnd, answer.closes);
        return DL_OK;
    }
    return DL_NO_ADDRESS;
}

int taskWorker::downloadSeg(bool &connected, uint64_t rangeEnd, const std::string &address,
                            uint64_t start, uint64_t stop, const std::string &path)
{
    if (stop <= start)
        return DL_OK;
    int lastError = EIO;
    int troubled = 0;
    for (int pass = 1; pass <= kChunkPasses; ++pass) {
        if (cancelled.load())
            return systemCode(ECANCELED);
        if (!(m_inBody && m_bodyAddress == address && m_bodyPos == start)) {
            dropConnection();
            std::string current = address;
            HttpAnswer answer;
            int error = 0;
            const Outcome outcome = request(current, static_cast<int64_t>(start), rangeEnd, answer, error);
            if (outcome == Outcome::Refused)
                return DL_NO_ADDRESS;
            if (outcome == Outcome::Answered && serverInTrouble(answer.status)) {
                dropConnection();
                if (troubled == kServerRetries)
                    return DL_SERVER_ERROR;
                retryPause(troubled++);
                --pass;
                continue;
            }
            if (outcome != Outcome::Answered) {
                lastError = error ? error : EIO;
                if (outcome == Outcome::NoHeader)
                    ACE_ERROR((LM_ERROR, "ACE::downloadSeg failed, try again %d\n", pass));
                if (outcome != Outcome::ConnectFailed)
                    pause();
                continue;
            }
            if (answer.coded || answer.lengthState != HttpAnswer::Length::Valid)
                return DL_NO_ADDRESS;
            if (answer.status == 206 && answer.hasRange) {
                if (answer.rangeTotal >= 0 && static_cast<uint64_t>(answer.rangeTotal) != rangeEnd)
                    return DL_NO_ADDRESS;
                if (static_cast<uint64_t>(answer.rangeFirst) != start
                    || answer.contentLength != answer.rangeLast - answer.rangeFirst + 1) {
                    dropConnection();
                    lastError = EPROTO;
                    continue;
                }
                positionBody(current, start, static_cast<uint64_t>(answer.rangeLast) + 1, answer.closes);
            } else if (answer.status == 200) {
                if (static_cast<uint64_t>(answer.contentLength) != rangeEnd)
                    return DL_NO_ADDRESS;
                // The server ignored the range: the piece is taken again from this body.
                positionBody(current, 0, rangeEnd, answer.closes);
            } else {
                dropConnection();
                lastError = EPROTO;
                pause();
                continue;
            }
            connected = true;
        }
        if (!m_file.isOpenAt(path)) {
            bool created = false;
            const int opened = m_file.openSized(path, rangeEnd, created);
            if (opened != DL_OK || created) {
                m_file.close();
                return opened != DL_OK ? opened : DL_FILE_ERROR;
            }
        }
        bool broken = false;
        while (m_bodyPos < stop) {
            const size_t want = static_cast<size_t>(std::min<uint64_t>(stop - m_bodyPos, m_buffer.size()));
            int error = 0;
            if (!readBody(m_buffer.data(), want, error)) {
                ACE_ERROR((LM_ERROR, "ACE::downloadSeg failed, add ----- 11.15 receive = %d, active = %d\n",
                           error, static_cast<int>(stop - start)));
                lastError = error;
                broken = true;
                break;
            }
            if (m_file.writeAt(m_bodyPos, m_buffer.data(), want) != DL_OK) {
                dropConnection();
                connected = false;
                return DL_FILE_ERROR;
            }
            m_bodyPos += want;
        }
        if (broken) {
            dropConnection();
            connected = false;
            continue;
        }
        finishBodyIfDone();
        if (m_bodyPos >= rangeEnd) {
            // The piece's end is saved as done next, so its bytes must be on the disk first.
            const int synced = m_file.sync();
            m_file.close();
            if (synced != DL_OK)
                return DL_FILE_ERROR;
        }
        return DL_OK;
    }
    connected = false;
    return systemCode(cancelled.load() ? ECANCELED : lastError);
}

int taskWorker::directDownload(const std::string &address, const std::string &path)
{
    std::string current = address;
    HttpAnswer answer;
    int error = 0;
    const Outcome outcome = request(current, -1, 0, answer, error);
    if (outcome == Outcome::Refused)
        return DL_NO_ADDRESS;
    if (outcome != Outcome::Answered)
        return systemCode(error);
    if (answer.status != 200 || answer.coded || answer.lengthState != HttpAnswer::Length::Valid) {
        dropConnection();
        return DL_NO_ADDRESS;
    }
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(&temporary[0]);
    if (fd < 0) {
        dropConnection();
        return DL_FILE_ERROR;
    }
    ::close(fd);
    PieceFile file;
    bool created = false;
    int result = file.openSized(temporary, 0, created);
    positionBody(current, 0, static_cast<uint64_t>(answer.contentLength), answer.closes);
    while (result == DL_OK && m_bodyPos < m_bodyEnd) {
        const size_t want = static_cast<size_t>(std::min<uint64_t>(m_bodyEnd - m_bodyPos, m_buffer.size()));
        if (!readBody(m_buffer.data(), want, error)) {
            result = DL_NO_ADDRESS;
            break;
        }
        result = file.writeAt(m_bodyPos, m_buffer.data(), want);
        m_bodyPos += want;
    }
    file.close();
    if (result == DL_OK && ::rename(temporary.c_str(), path.c_str()) != 0)
        result = DL_FILE_ERROR;
    if (result != DL_OK) {
        ::unlink(temporary.c_str());
        dropConnection();
        return result;
    }
    finishBodyIfDone();
    return DL_OK;
}
