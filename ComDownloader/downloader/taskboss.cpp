/*
 * Runs one download task on its own thread. svc takes a queued message holding a taskInfo pointer,
 * fetches the pieces in order and ends in complete or errorProc. downloadPieceChecked repeats
 * downloadPiece when a piece's content is wrong; downloadPiece advances chunk by chunk, updating
 * the shared record under its lock and saving copies of it. A stop arrives through put, which sets
 * cancelled and reaches the worker under m_workerLock. Progress and outcome are reported after the
 * record's lock is released.
 */
#include "ComDownloader/downloader/taskboss.h"

#include "ComDownloader/downloader/downloadlog.h"
#include "ComDownloader/downloader/engineseams.h"
#include "ComDownloader/downloader/fileprobe.h"
#include "ComDownloader/downloader/piecefile.h"
#include "ComDownloader/downloader/taskfiles.h"
#include "ComDownloader/downloader/taskworker.h"

#include <ace/Guard_T.h>
#include <ace/Log_Msg.h>
#include <ace/OS_NS_sys_time.h>
#include <ace/Thread_Mutex.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <unistd.h>

namespace {

// One pointer per thread: null on a thread that is not inside svc.
thread_local taskBoss *t_current = nullptr;

// Marks the calling thread as a task thread for as long as a body runs.
struct CurrentTask
{
    explicit CurrentTask(taskBoss *boss) { t_current = boss; }
    ~CurrentTask() { t_current = nullptr; }
};

// Reads the record without locking it; the caller holds info->lock.
DownloadTaskStatus statusOf(const taskInfo &info, uint8_t running)
{
    DownloadTaskStatus status {};
    status.running = running;
    status.percent = info.percent;
    status.speed = info.speed;
    return status;
}

} // namespace

taskBoss::taskBoss() = default;

taskBoss::~taskBoss()
{
    // The engine waits before it deletes; this only keeps a mistake from freeing a live thread.
    if (t_current != this)
        wait();
}

taskBoss *taskBoss::current()
{
    return t_current;
}

void taskBoss::init(const char *path, IDownloadCallback *cb)
{
    taskPath = path ? path : "";
    callback = cb;
    worker = nullptr;
}

// Whatever is put here counts as a stop and the arguments are ignored, so the start message has to
// enter the queue another way. The flag is set under m_workerLock: downloadPiece either sees it
// right after init or has finished init before the stop reaches the worker.
int taskBoss::put(ACE_Message_Block *, ACE_Time_Value *)
{
    ACE_DEBUG((LM_INFO, "%t User cancel the task\n"));
    std::lock_guard<std::mutex> lock(m_workerLock);
    cancelled.store(true);
    if (worker) {
        static const char kStop[] = "closeThread";
        // Lives on this stack frame, so it is valid only during the worker's put.
        ACE_Message_Block stop(sizeof kStop);
        stop.copy(kStop, sizeof kStop);
        worker->put(&stop);
    }
    return -1;
}

// Pieces count from 1, and index 0 would wrap in the subtraction. Half of piece 3 of 4 gives 0.5 /
// 4 + 2 / 4 = 0.625, shown as 63; the end of piece 4 gives 100, held at 99.
uint8_t taskBoss::percentAfter(uint64_t stop, uint64_t length, size_t index, size_t pieceCount)
{
    if (pieceCount == 0)
        return 0;
    // A piece of no length is whole once it is reached.
    const float part = length > 0 ? static_cast<float>(stop) / static_cast<float>(length) : 1.0f;
    const float base = static_cast<float>(index - 1) / static_cast<float>(pieceCount);
    const float sum = part / static_cast<float>(pieceCount) + base;
    const int percent = static_cast<int>(static_cast<double>(sum) * 100 + 0.5);
    // 100 is kept for a completed task.
    return static_cast<uint8_t>(std::clamp(percent, 0, 99));
}

// KB/s rounded to the nearest: 512000 bytes in 250 ms are 500 KB, thus 2000. The cap comes before
// the cast because converting a double that does not fit an int32_t is undefined.
int32_t taskBoss::speedOf(uint64_t bytes, uint64_t ms)
{
    if (ms == 0)
        return 0;
    const double speed = static_cast<double>(bytes) / 1024.0 / static_cast<double>(ms) * 1000 + 0.5;
    return static_cast<int32_t>(std::min<double>(speed, std::numeric_limits<int32_t>::max()));
}

// The meta goes beside the piece: "/d/t1/a.ts" puts it in "/d/t1". The record is read without its
// lock, so callers pass a private copy.
bool taskBoss::writeMeta(const std::string &path, taskInfo *info, bool durable)
{
    const std::string::size_type slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    return taskfiles::writeMeta(*info, folder + "/" + taskfiles::META, durable);
}

int taskBoss::svc()
{
    CurrentTask scope(this);
    m_ending.store(false);
    m_speed.restart(engineseams::chunkClockMs());
    taskWorker runWorker;
    {
        std::lock_guard<std::mutex> lock(m_workerLock);
        // The worker lives on this stack. Its address is published and cleared under the lock, so
        // put cannot reach it once svc has returned.
        worker = &runWorker;
    }

    ACE_Message_Block *message = nullptr;
    // The start message is queued before the thread exists; the bound only guards a mistake.
    ACE_Time_Value deadline = ACE_OS::gettimeofday() + ACE_Time_Value(5);
    if (getq(message, &deadline) != -1 && message->length() >= sizeof(taskInfo *)) {
        taskInfo *info = nullptr;
        // The payload is the pointer itself, not the record, so the record has to outlive the run.
        // Copied bytewise since the buffer promises no alignment.
        std::memcpy(&info, message->rd_ptr(), sizeof info);
        size_t count = 0;
        std::string folder;
        {
            ACE_Guard<ACE_Thread_Mutex> guard(*info->lock);
            count = info->progs.size();
            // No separator is added, so rootPath has to end with one.
            folder = info->rootPath + info->id;
        }
        uint32_t code = 0;
        bool failed = false;
        // Every file of the task is written through its folder: one that is a link to
        // elsewhere would have the engine write there.
        if (fileprobe::isForeignInPlaceOfFolder(folder)) {
            ACE_ERROR((LM_ERROR, "%t %C is not a folder of its own: refused\n", folder.c_str()));
            code = DL_SYSTEM_ERROR + ELOOP;
            failed = true;
            // Skips the loop, while failed skips complete, so nothing is written through the link.
            count = 0;
        }
        // Entry 0 is not fetched here; the pieces start at 1.
        for (size_t i = 1; i < count && !cancelled.load(); ++i) {
            const PieceResult result = downloadPieceChecked(runWorker, info, i, code);
            if (result == PieceResult::Failed)
                failed = true;
            if (result != PieceResult::Done)
                break;
        }
        m_ending.store(true);
        // Also reached after a stop: complete then finds an unfinished piece and changes nothing,
        // but a task whose pieces are all finished still ends as finished.
        if (!failed) {
            code = complete(info);
            failed = code != 0;
        }
        {
            std::lock_guard<std::mutex> lock(m_workerLock);
            // Cleared before the failure report, so a handler that calls put finds no worker.
            worker = nullptr;
        }
        // A stopped task is not reported as failed. errorProc releases the message itself, so each
        // branch releases it once.
        if (failed && !cancelled.load())
            errorProc(info, code, message);
        else
            message->release();
    } else if (message) {
        message->release();
    }
    std::lock_guard<std::mutex> lock(m_workerLock);
    worker = nullptr;
    return -1;
}

// Only BadContent is tried again, up to kContentRetries times after the first try; other results
// pass straight through. A stop during the pause ends the retries.
taskBoss::PieceResult taskBoss::downloadPieceChecked(taskWorker &worker, taskInfo *info, size_t index,
                                                     uint32_t &code)
{
    PieceResult result = downloadPiece(info, index, code);
    for (int again = 0; result == PieceResult::BadContent && again < kContentRetries && !cancelled.load(); ++again) {
        discardPiece(info, index);
        worker.retryPause(again);
        if (cancelled.load())
            return PieceResult::Stopped;
        result = downloadPiece(info, index, code);
    }
    if (result != PieceResult::BadContent)
        return result;
    discardPiece(info, index);
    code = DL_BAD_CONTENT;
    return cancelled.load() ? PieceResult::Stopped : PieceResult::Failed;
}

// Without the reset the next try would resume from the rejected bytes instead of from 0. The file
// is removed after the lock is released.
void taskBoss::discardPiece(taskInfo *info, size_t index)
{
    std::string path;
    {
        ACE_Guard<ACE_Thread_Mutex> guard(*info->lock);
        info->progs[index].downloaded = 0;
        info->progs[index].finished = false;
        path = index < info->localPaths.size() ? info->localPaths[index] : std::string();
    }
    if (!path.empty())
        ::unlink(path.c_str());
}

taskBoss::PieceResult taskBoss::downloadPiece(taskInfo *info, size_t index, uint32_t &code)
{
    {
        std::lock_guard<std::mutex> lock(m_workerLock);
        worker->init(callback);
        // A stop that came before init cleared the worker's own flag is seen here.
        if (cancelled.load())
            return PieceResult::Stopped;
    }
    std::string url;
    std::string path;
    uint64_t done = 0;
    size_t pieces = 0;
    bool segment = false;
    {
        ACE_Guard<ACE_Thread_Mutex> guard(*info->lock);
        const taskInfo::progInfo &piece = info->progs[index];
        // Lets a resumed task pass over the pieces it already has.
        if (piece.finished)
            return PieceResult::Done;
        url = piece.url;
        // A negative count in the record is taken as 0, since the cast would make it huge.
        done = static_cast<uint64_t>(std::max<int64_t>(piece.downloaded, 0));
        path = index < info->localPaths.size() ? info->localPaths[index] : std::string();
        pieces = info->progs.size() - 1;
        // Encrypted segments are not readable as a stream.
        segment = info->encryptType != "2" && path.size() > 3 && path.compare(path.size() - 3, 3, ".ts") == 0;
    }
    if (url.empty()) {
        // A task read from a damaged meta knows its files, not where they came from.
        code = DL_RECORD_DAMAGED;
        return PieceResult::Failed;
    }

    uint64_t length = 0;
    int result = worker->prepareDownloadSeg(url, length, path, done);
    // Asked before the result, because a stop may surface as an error and must not be reported as
    // a failure.
    if (cancelled.load())
        return PieceResult::Stopped;
    if (result != DL_OK) {
        code = static_cast<uint32_t>(result);
        return PieceResult::Failed;
    }

    bool connected = false;
    for (;;) {
        // The last chunk is cut at the length: from 2 chunks done of 2.5, stop is 2.5 chunks. A
        // length of 0 still passes through the loop once and finishes the piece.
        const uint64_t stop = std::min(done + kChunk, length);
        result = worker->downloadSeg(connected, length, url, done, stop, path);
        if (result != DL_OK) {
            // Looked at only on failure here: a chunk that arrived is recorded first, and the stop
            // is seen at the end of the round.
            if (cancelled.load())
                return PieceResult::Stopped;
            code = static_cast<uint32_t>(result);
            return PieceResult::Failed;
        }
        const uint64_t after = engineseams::chunkClockMs();
        const bool pieceDone = stop >= length;
        // A whole body that is not a segment (an error page answered "200") is not kept.
        if (pieceDone && segment && !PieceFile::looksLikeTransportStream(path)) {
            ACE_ERROR((LM_ERROR, "%t %C is not a transport stream\n", downloadlog::safeUrl(url).c_str()));
            return PieceResult::BadContent;
        }
        bool save = pieceDone;
        // Copied under the lock and written after it, so that disk writes do not hold up other
        // users of the record.
        taskInfo snapshot;
        {
            ACE_Guard<ACE_Thread_Mutex> guard(*info->lock);
            info->errorCode = 0;
            info->percent = percentAfter(stop, length, index, pieces);
            info->speed = m_speed.add(stop - done, after);
            info->progs[index].downloaded = static_cast<int64_t>(stop);
            info->progs[index].finished = pieceDone;
            // Each full chunk raises the quotient by one, so one in kMetaEveryChunks saves, even
            // after a resume from an uneven offset.
            save = save || (stop / kChunk) % kMetaEveryChunks == 0;
            if (save)
                snapshot = *info;
            ACE_DEBUG((LM_DEBUG, "%t prog: %d, kbps: %d \n", info->percent, info->speed));
        }
        if (save) {
            // Chunks between saves are fetched again after a crash; a piece's end is for good.
            const bool saved = writeMeta(path, &snapshot, pieceDone);
            ACE_DEBUG((LM_DEBUG, "%t save meta,%C %C\n", downloadlog::safeUrl(path).c_str(),
                       saved ? "written" : "failed"));
            // A missed save in mid-piece is tolerated, as a later one makes up for it; at the end
            // of the piece it fails the task.
            if (!saved && pieceDone) {
                code = DL_FILE_ERROR;
                return PieceResult::Failed;
            }
        }
        if (pieceDone) {
            ACE_DEBUG((LM_INFO, "%t download: %C complete\n", downloadlog::safeUrl(path).c_str()));
            return PieceResult::Done;
        }
        // Limits reports to even seconds: several chunks within one such second each report, and
        // those in odd seconds do not.
        if (engineseams::serverSeconds() % 2 == 0)
            reportProgress(info);
        if (cancelled.load())
            return PieceResult::Stopped;
        done = stop;
    }
}

// 0 means no error, not that the task is finished: it is also returned when there are no pieces or
// one is still open.
uint32_t taskBoss::complete(taskInfo *info)
{
    taskInfo snapshot;
    uint8_t percentBefore = 0;
    {
        ACE_Guard<ACE_Thread_Mutex> guard(*info->lock);
        if (info->progs.empty())
            return 0;
        for (size_t i = 1; i < info->progs.size(); ++i) {
            if (!info->progs[i].finished)
                return 0;
        }
        percentBefore = info->percent;
        // Set before the copy is taken, so that the saved record says finished.
        info->state = taskInfo::Finished;
        info->percent = 100;
        snapshot = *info;
    }
    const std::string meta = snapshot.rootPath + snapshot.id + "/" + taskfiles::META;
    if (!taskfiles::writeMeta(snapshot, meta, true)) {
        // Not saved means not finished: a restart would find the task unfinished.
        ACE_Guard<ACE_Thread_Mutex> guard(*info->lock);
        info->state = taskInfo::Running;
        info->percent = percentBefore;
        return DL_FILE_ERROR;
    }

    DownloadTaskStatus status {};
    status.percent = 100;
    DownloadTaskInfo finished;
    finished.taskId = snapshot.id;
    finished.setId = snapshot.setId;
    finished.title = snapshot.title;
    finished.setTitle = snapshot.setTitle;
    finished.duration = snapshot.duration;
    if (!snapshot.localPaths.empty())
        finished.coverImage = snapshot.localPaths[0];
    // Only the first segment's path is passed on, however many pieces there are; entry 0 is the
    // cover.
    if (snapshot.localPaths.size() >= 2)
        finished.segments.push_back(snapshot.localPaths[1]);
    if (callback) {
        callback->OnTaskSpeed(snapshot.id, status);
        callback->OnTaskFinish(finished);
    }
    return 0;
}

void taskBoss::reportProgress(taskInfo *info)
{
    DownloadTaskStatus status {};
    std::string id;
    {
        ACE_Guard<ACE_Thread_Mutex> guard(*info->lock);
        status = statusOf(*info, 1);
        id = info->id;
    }
    if (callback)
        callback->OnTaskSpeed(id, status);
}

// With the network up the task is marked failed and the code is reported. With it down the state
// and error code stay as they were, and the handler hears of a running task at speed 0 with
// userData[0] set to 2.
int taskBoss::errorProc(taskInfo *info, uint32_t code, ACE_Message_Block *message)
{
    const bool networkUp = engineseams::networkUp();
    DownloadTaskStatus status {};
    std::string id;
    {
        ACE_Guard<ACE_Thread_Mutex> guard(*info->lock);
        id = info->id;
        if (networkUp) {
            info->errorCode = static_cast<int32_t>(code);
            info->state = taskInfo::Failed;
            status = statusOf(*info, 0);
            // The code itself goes to the handler as a separate argument.
            status.errorCode = 1;
        } else {
            info->userData[0] = 2;
            status = statusOf(*info, 1);
            status.speed = 0;
            status.userData[0] = 2;
        }
    }
    if (message)
        message->release();
    // Reported without the record's lock: a handler may query or drive the engine.
    if (callback) {
        if (networkUp)
            callback->OnTaskFail(id, code, status);
        else
            callback->OnTaskSpeed(id, status);
    }
    return -1;
}
