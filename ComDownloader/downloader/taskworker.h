#pragma once

#include "ComDownloader/downloader/downloader.h"
#include "ComDownloader/downloader/httpanswer.h"
#include "ComDownloader/downloader/httpstream.h"
#include "ComDownloader/downloader/piecefile.h"

#include <ace/Task.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

// The engine's HTTP range client. For one piece it asks for the file (from the bytes already
// on disk), sizes the local file to the answer's length and leaves the connection at the first
// body byte; each chunk is then read from that same answer and written at its offset. Only a
// failed chunk sends a new ranged request. Connections are kept per host while the server
// allows it. Every wait is sliced, so a stop takes effect within one slice.
class taskWorker : public ACE_Task<ACE_MT_SYNCH, ACE_System_Time_Policy>
{
public:
    struct Timings
    {
        int connectMs = 3000;
        int idleMs = 10000;   // longest wait without data
        int pauseMs = 1000;   // after a failed send or an empty answer
        int sliceMs = 100;
        int retryMs = 1000;   // before asking a failing server again; doubles each time
        // A body that brings fewer than lowSpeedBytes a second over lowSpeedMs is late, as
        // one that stops is: the pass ends with a time-out (a trickle never ends otherwise).
        int lowSpeedBytes = 1024;
        int lowSpeedMs = 10000;
    };
    // Tests shorten the waits; read when a worker is made.
    static void setTimings(const Timings &timings);
    static Timings timings();

    static constexpr uint64_t kChunk = 102400;
    static constexpr int kProbePasses = 9;
    static constexpr int kChunkPasses = 10;
    static constexpr int kMaxRedirects = 5;
    // Answers of a server in trouble (5xx, 408, 429) asked again before the piece fails.
    static constexpr int kServerRetries = 3;
    static constexpr size_t kMaxHeader = 5119;

    taskWorker();
    ~taskWorker() override;

    void init(IDownloadCallback *callback);
    // A stop: every loop and wait of this worker ends at its next slice. Always -1.
    int put(ACE_Message_Block *message, ACE_Time_Value *timeout = nullptr) override;
    int svc() override;

    // Host (with its port), path (with its query) and file name of an address.
    static bool parseURL(const std::string &address, std::string &host, std::string &path,
                         std::string &fileName);

    // Asks for the piece from `done` on, following redirects; sizes the file at `path` to
    // the answer's length (a new or resized file restarts the piece: `done` becomes 0) and
    // leaves the answer's body waiting. `address` becomes the final address. 0, 103, 110,
    // DL_SYSTEM_ERROR + ELOOP (the piece is a link, refused), or
    // 113 when the server kept failing.
    int prepareDownloadSeg(std::string &address, uint64_t &length, const std::string &path,
                           uint64_t &done);
    // Reads bytes [start, stop) of the piece and writes them at their offset; the piece's last
    // chunk also syncs the file. `rangeEnd` is the piece's length. 0, 103 (the file), 110 (the
    // remote file changed), 113 (the server kept failing) or DL_SYSTEM_ERROR + the last errno.
    int downloadSeg(bool &connected, uint64_t rangeEnd, const std::string &address,
                    uint64_t start, uint64_t stop, const std::string &path);
    // The whole file at once into `path` (written to a temporary file, renamed into place).
    // 0, 103, 110 or DL_SYSTEM_ERROR + errno.
    int directDownload(const std::string &address, const std::string &path);
    // The wait before the `attempt`th new ask (from 0) of what failed: the retry time, doubled
    // each attempt. Ends early on a stop.
    void retryPause(int attempt);

    static int createEmptyFile(const std::string &path, int64_t size)
    {
        return PieceFile::createEmptyFile(path, size);
    }

private:
    enum class Outcome { Answered, ConnectFailed, SendFailed, NoHeader, Refused };

    // One request (with redirects); `extraFrom` >= 0 adds a range from there to `rangeEnd`-1.
    Outcome request(std::string &address, int64_t extraFrom, uint64_t rangeEnd,
                    HttpAnswer &answer, int &error);
    Outcome exchange(const HttpAddress &target, const std::string &text, HttpAnswer &answer,
                     int &error);
    bool readHeader(std::string &head, int &error);
    bool readBody(char *into, size_t size, int &error);
    // False (ETIMEDOUT) when the body came slower than the low-speed bound over its window.
    bool keepsPace(size_t received, int &error);
    void positionBody(const std::string &address, uint64_t first, uint64_t end, bool closes);
    void finishBodyIfDone();
    void dropConnection();
    void pause();
    void pauseFor(int ms);
    HttpStream::Waits waits() const;

    std::atomic<bool> cancelled{false};
    IDownloadCallback *callback = nullptr;

    Timings m_timings;
    std::unique_ptr<HttpStream> m_stream;
    std::string m_streamKey;
    bool m_idle = false;          // the connection carries no unread answer
    std::string m_pending;        // body bytes that came with the header
    bool m_inBody = false;
    std::string m_bodyAddress;
    uint64_t m_bodyPos = 0;
    uint64_t m_bodyEnd = 0;
    bool m_bodyCloses = false;
    int64_t m_windowStartMs = 0; // the low-speed window of the body being read
    uint64_t m_windowBytes = 0;
    PieceFile m_file;
    std::vector<char> m_buffer;
};
