#pragma once

#include "ComDownloader/downloader/downloader.h"
#include "ComDownloader/downloader/speedmeter.h"
#include "ComDownloader/downloader/taskinfo.h"

#include <ace/Task.h>

#include <atomic>
#include <mutex>
#include <string>

class taskWorker;

// The thread of one download task. Each start runs one body that downloads every unfinished
// piece of the task's record, keeps its progress and meta, reports to the callback and ends;
// the object stays with its record and is started again by the next start.
class taskBoss : public ACE_Task<ACE_MT_SYNCH, ACE_System_Time_Policy>
{
public:
    static constexpr uint64_t kChunk = 102400;
    static constexpr int kMetaEveryChunks = 10;
    // A segment answered with what is not one is fetched again this many times before the
    // task fails.
    static constexpr int kContentRetries = 2;

    taskBoss();
    ~taskBoss() override;

    void init(const char *path, IDownloadCallback *callback);
    // A stop: the run ends at its next check, within a wait slice of the worker. Always -1.
    int put(ACE_Message_Block *message, ACE_Time_Value *timeout = nullptr) override;
    int svc() override;
    // Reports a failure of the run (unless it was stopped) and releases the start message.
    int errorProc(taskInfo *info, uint32_t code, ACE_Message_Block *message);
    // Saves the record to the meta beside the piece file `path`; false when not written whole.
    static bool writeMeta(const std::string &path, taskInfo *info, bool durable = false);

    // Run control for the engine. A start clears the stop before the thread exists, so a stop
    // that comes before the body runs still ends it.
    void clearStop() { cancelled.store(false); }
    bool stopRequested() const { return cancelled.load(); }
    // The body has left its piece loop: what it will do is settled, only reports remain.
    bool ending() const { return m_ending.load(); }
    bool isRunning() { return thr_count() > 0; }
    // The task thread (of any task) that is calling, or null for another thread.
    static taskBoss *current();

    // The percent shown after `stop` of `length` bytes of piece `index` (1..pieceCount).
    static uint8_t percentAfter(uint64_t stop, uint64_t length, size_t index, size_t pieceCount);
    // KB/s for `bytes` fetched in `ms` milliseconds; 0 when no time was measured.
    static int32_t speedOf(uint64_t bytes, uint64_t ms);

private:
    enum class PieceResult { Done, Stopped, Failed, BadContent };
    PieceResult downloadPiece(taskInfo *info, size_t index, uint32_t &code);
    // The piece with its retries of a body that was not the segment.
    PieceResult downloadPieceChecked(taskWorker &worker, taskInfo *info, size_t index, uint32_t &code);
    // Forgets what was fetched of the piece: its file goes and it starts again from 0.
    static void discardPiece(taskInfo *info, size_t index);
    // Completion of a run whose pieces are all finished: 0, or 103 when the meta is not saved.
    uint32_t complete(taskInfo *info);
    void reportProgress(taskInfo *info);

    IDownloadCallback *callback = nullptr;
    std::string taskPath;
    std::atomic<bool> cancelled{false};
    taskWorker *worker = nullptr;
    std::mutex m_workerLock;   // `put` never reaches a worker whose body has ended
    std::atomic<bool> m_ending{false};
    SpeedMeter m_speed;        // the task thread's alone
};
