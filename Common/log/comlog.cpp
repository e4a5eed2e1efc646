/*
 * Takes log messages from many threads and writes them on a single worker thread to this run's
 * file. A message goes from messageHandler through forwardMessage and a direct signal into a
 * locked queue; workerLoop empties that queue in batches, and monitoringLog filters and formats
 * each message before writeLog appends it. Work on the open file, such as closing it, is queued as
 * a task and so keeps its place among the messages. Separate locks guard the queue, the settings,
 * the player fields and the upload limit. Old logs are deleted here too, directly on the calling
 * thread.
 */
#include "Common/log/comlog.h"

#include "Common/base/base64.h"
#include "Common/base/comfile.h"
#include "Common/config/comconfig.h"
#include "Common/log/comlogredact.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTime>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

std::atomic<ComLog *> ComLog::m_instance{nullptr};
std::atomic<bool> ComLog::m_hasExit{false};

namespace {

const QString kBanner = QStringLiteral("-------------");
const QString kQtAvPrefix = QStringLiteral("QtAv::player::");
constexpr qint64 kUploadIntervalMs = 70000;
constexpr int kKeptRunLogs = 10;

// Serialises the hand-over of messages with the destruction of the process-wide log, so a
// message is either queued before the log starts to shut down or dropped. Never destroyed:
// threads may log while the process runs its exit handlers.
std::mutex &forwardLock()
{
    static std::mutex *lock = new std::mutex;
    return *lock;
}

// A run's file that a full disk kept empty is not left behind.
void removeIfEmpty(const QString &path)
{
    const QFileInfo file(path);
    if (file.isFile() && !file.isSymLink() && file.size() == 0)
        QFile::remove(path);
}

// A message logged while this thread is already handing one over (for instance from inside
// the construction of the log) goes to standard error instead of deadlocking.
thread_local bool t_forwarding = false;

QString timeOfDay()
{
    return QTime::currentTime().toString(QStringLiteral("hh:mm:ss:zzz"));
}

bool compareBarData(const fileInfo &a, const fileInfo &b)
{
    return a.lastModified < b.lastModified;
}

void sortBarData(QList<fileInfo> &files)
{
    // Stable, so files with the same time keep the order in which they were listed.
    std::stable_sort(files.begin(), files.end(), compareBarData);
}

QStringList filesMatching(const QString &folder, const QString &pattern)
{
    QStringList paths;
    QDirIterator it(folder, QStringList{pattern}, QDir::Files | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << QFileInfo(it.next()).absoluteFilePath();
    return paths;
}

} // namespace

// Owns the process-wide log; its destruction at exit drains and stops the log thread.
struct ComLog::ProcessLog
{
    ComLog *log;
    explicit ProcessLog(ComLog *created) : log(created) {}
    ~ProcessLog();
};

ComLog::Setup ComLog::Setup::fromSettings()
{
    ComConfig *config = ComConfig::instance();
    Setup setup;
    setup.logFolder = config->getUserDataDir() + QStringLiteral("log/");
    setup.debugMode = config->m_isDebug;
    setup.logKeys = config->m_logKeys;
    return setup;
}

ComLog *ComLog::instance()
{
    if (m_hasExit.load(std::memory_order_acquire))
        return nullptr;
    // A function-local static is built once even when several threads arrive together, and its
    // destructor is registered to run at exit.
    static ProcessLog processLog(new ComLog(Setup::fromSettings()));
    m_instance.store(processLog.log, std::memory_order_release);
    // Read again because exit may have begun since the check at the top; the pointer would then
    // lead to a log being destroyed.
    return m_hasExit.load(std::memory_order_acquire) ? nullptr : processLog.log;
}

ComLog::ProcessLog::~ProcessLog()
{
    {
        // While this lock is held, no thread is between the check and the emit in forwardMessage,
        // so nothing new reaches the log after this block. The delete comes after the lock is
        // released: the worker may itself be waiting for it in forwardMessage, and joining it
        // would then never end.
        std::lock_guard<std::mutex> lock(forwardLock());
        ComLog::m_hasExit.store(true, std::memory_order_release);
        ComLog::m_instance.store(nullptr, std::memory_order_release);
    }
    delete log;
}

void ComLog::forwardMessage(QtMsgType type, const QString &message)
{
    if (t_forwarding) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        return;
    }
    t_forwarding = true;
    // Built outside the lock: building it reads the settings, which may log.
    if (ComLog *log = instance()) {
        std::lock_guard<std::mutex> lock(forwardLock());
        // Checked again under the lock, since the log may have been destroyed after instance()
        // returned it.
        if (!m_hasExit.load(std::memory_order_acquire))
            emit log->sigLogMessageHandler(type, message);
    }
    t_forwarding = false;
}

void ComLog::messageHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    forwardMessage(type, message);
}

ComLog::ComLog(const Setup &setup)
    : m_debugMode(setup.debugMode),
      m_logKeys(setup.logKeys),
      m_startTime(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss"))),
      m_logFolder(setup.logFolder),
      m_clock([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    qRegisterMetaType<QtMsgType>("QtMsgType");
    // A direct connection runs enqueueMessage on the emitting thread, so the message is in the
    // queue before the emit returns and no event loop is needed.
    connect(this, &ComLog::sigLogMessageHandler, this, &ComLog::enqueueMessage, Qt::DirectConnection);
    // Started in the constructor's body, when the queue, its lock and the settings the thread uses
    // are all initialised.
    m_worker = std::thread([this] { workerLoop(); });
}

ComLog::~ComLog()
{
    // From here on an emit queues nothing more, so the worker can run its queue empty.
    disconnect(this, &ComLog::sigLogMessageHandler, this, &ComLog::enqueueMessage);
    {
        // The thread ends only once its queue is empty: nothing handed over is lost.
        std::lock_guard<std::mutex> lock(m_queueLock);
        m_stopping = true;
    }
    m_queueChanged.notify_all();
    if (m_worker.joinable())
        m_worker.join();
    {
        std::lock_guard<std::mutex> lock(m_settingsLock);
        m_modules.clear();
    }
    // Called directly although this is not the log thread: the worker has been joined, so nothing
    // else uses the file.
    closeFileOnLogThread();
}

void ComLog::enqueueMessage(QtMsgType type, const QString &msg)
{
    Item item;
    item.type = type;
    item.message = msg;
    enqueue(std::move(item));
}

void ComLog::enqueue(Item item)
{
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        m_queue.push_back(std::move(item));
        // Counts messages and tasks alike, under the same lock as the queue; flushPending relies
        // on the two changing together.
        ++m_enqueued;
    }
    m_queueChanged.notify_one();
}

void ComLog::workerLoop()
{
    std::unique_lock<std::mutex> lock(m_queueLock);
    for (;;) {
        m_queueChanged.wait(lock, [this] { return !m_queue.empty() || m_stopping; });
        // The wait ends with an empty queue only when the log is stopping. If items are left, they
        // are handled first and the stop is noticed on a later round.
        if (m_queue.empty())
            break;
        std::deque<Item> batch;
        // The whole queue is taken at once and the lock released, so threads that log do not wait
        // for file writes.
        batch.swap(m_queue);
        lock.unlock();
        for (Item &item : batch) {
            if (item.task)
                item.task();
            else
                monitoringLog(item.type, item.message);
        }
        // Cleared before the lock is taken again, so whatever the tasks captured is destroyed
        // outside it.
        batch.clear();
        lock.lock();
        // What was queued less what still waits is what is done: with 5 queued in all and 2 of
        // them added during this batch, 3 are processed.
        m_processed = m_enqueued - m_queue.size();
        m_queueDone.notify_all();
    }
    // Set under the queue lock. Afterwards runOnLogThread runs its work on the caller's thread,
    // and flushPending no longer waits for a count that cannot rise.
    m_workerDone = true;
    m_queueDone.notify_all();
}

bool ComLog::onLogThread() const
{
    return std::this_thread::get_id() == m_worker.get_id();
}

void ComLog::runOnLogThread(const std::function<void()> &work)
{
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        if (m_workerDone)
            return work();
    }
    // Queueing from the log thread and then waiting would make the thread wait for itself.
    if (onLogThread())
        return work();
    Item item;
    item.task = work;
    enqueue(std::move(item));
    // Makes the call synchronous: it returns once the work has run, after the messages queued
    // before it.
    flushPending();
}

void ComLog::flushPending()
{
    if (onLogThread())
        return;
    std::unique_lock<std::mutex> lock(m_queueLock);
    // Fixed at the time of the call, so messages that keep arriving do not move the goal. The
    // processed count rises per batch, so the wait can still cover later items that share the last
    // batch.
    const quint64 target = m_enqueued;
    m_queueDone.wait(lock, [this, target] { return m_processed >= target || m_workerDone; });
}

void ComLog::setLogGrade(int grade)
{
    std::lock_guard<std::mutex> lock(m_settingsLock);
    m_grade = grade;
}

void ComLog::setLogModule(const QStringList &modules)
{
    std::lock_guard<std::mutex> lock(m_settingsLock);
    m_modules = modules;
}

void ComLog::setLogOpen(bool open)
{
    std::lock_guard<std::mutex> lock(m_settingsLock);
    m_logOpen = open;
}

bool ComLog::isOpenLog() const
{
    std::lock_guard<std::mutex> lock(m_settingsLock);
    return m_logOpen;
}

QString ComLog::getLogPath()
{
    const QString folder = ComConfig::instance()->getUserDataDir() + QStringLiteral("log/");
    std::lock_guard<std::mutex> lock(m_settingsLock);
    // More than a getter: later messages use this folder too. A file already held in m_file keeps
    // its own path until it is reset.
    m_logFolder = folder;
    return folder;
}

QString ComLog::logFileName() const
{
    std::lock_guard<std::mutex> lock(m_settingsLock);
    return m_logFolder + m_startTime + QStringLiteral(".tmp");
}

void ComLog::monitoringLog(QtMsgType type, const QString &message)
{
    bool open;
    QString folder;
    {
        // Copied and released at once: messageOutput takes the same lock further down, and a
        // std::mutex must not be locked twice by one thread.
        std::lock_guard<std::mutex> lock(m_settingsLock);
        open = m_logOpen;
        folder = m_logFolder;
    }
    if (!open || message.isEmpty())
        return;
    if (!m_file || !m_file->isOpen())
        QDir().mkpath(folder);
    const QString fileName = folder + m_startTime + QStringLiteral(".tmp");

    // The run's first message skips the filters below and standard output and goes straight to the
    // file. The flag stays set when the file is closed or cleared.
    if (!m_firstWritten) {
        m_currentLine = timeOfDay() + QLatin1Char(' ') + message;
        if (!m_debugMode) {
            // Each line is encoded on its own, so the file can be decoded line by line.
            const QByteArray utf8 = m_currentLine.toUtf8();
            m_currentLine = QString::fromLatin1(QByteArray::fromStdString(base64_encode(
                reinterpret_cast<const unsigned char *>(utf8.constData()), utf8.size())));
        }
        writeLog(fileName);
        m_firstWritten = true;
        return;
    }

    QString msg = message;
    // QDebug puts quotes around a QString; without them the prefix tests below match at the start
    // of the message.
    msg.remove(QLatin1Char('"'));
    if (msg.contains(QLatin1String("logkey_"))) {
        bool kept = false;
        // A message with "logkey_" in it passes only if it holds a key that is switched on, and
        // that key is cut out. With "logkey_net" on, "logkey_net GET ok" becomes "GET ok" before
        // redaction; with it off, the line is dropped.
        for (auto it = m_logKeys.constBegin(); it != m_logKeys.constEnd(); ++it) {
            if (it.value() && msg.contains(it.key())) {
                msg.remove(it.key());
                msg = msg.trimmed();
                kept = true;
                break;
            }
        }
        if (!kept)
            return;
        // Detail lines carry request addresses, bodies and headers.
        msg = redactLogSecrets(msg);
    }
    // Messages that name a destructor are dropped until g_exit is set.
    if (!g_exit.load() && msg.contains(QLatin1String("::~")))
        return;
    if (msg.contains(QLatin1String("D3D11 ERROR:")))
        return;
    if (msg.startsWith(QLatin1String("[Playerorder]")))
        return;
    if (msg.startsWith(kQtAvPrefix)) {
        // Cuts the prefix wherever it occurs: "QtAv::player:: open" ends up as "[QtAV]open".
        msg.remove(kQtAvPrefix);
        if (msg.contains(QLatin1String("FFmpeg:h264")))
            return;
        msg = QStringLiteral("[QtAV]") + msg.trimmed();
    }

    m_currentLine = messageOutput(type, msg);
    const QByteArray printed = m_currentLine.toUtf8();
    std::fwrite(printed.constData(), 1, static_cast<size_t>(printed.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    if (!m_debugMode) {
        m_currentLine = QString::fromLatin1(QByteArray::fromStdString(base64_encode(
            reinterpret_cast<const unsigned char *>(printed.constData()), printed.size())));
    }
    writeLog(fileName);
}

QString ComLog::messageOutput(QtMsgType type, const QString &msg) const
{
    // The type sets both the level compared with the grade and the mark that ends the module name.
    // With grade 1, debug messages (0) are refused and warnings (1) pass.
    int level = 0;
    QString mark = QStringLiteral("-");
    switch (type) {
    case QtDebugMsg:
        break;
    case QtWarningMsg:
    case QtInfoMsg:
        level = 1;
        mark = QStringLiteral("...");
        break;
    case QtCriticalMsg:
    case QtFatalMsg:
        level = 2;
        mark = QStringLiteral("=");
        break;
    }
    // Banner lines return before the module and grade filters and carry no time of day.
    if (msg.contains(kBanner))
        return msg;

    std::lock_guard<std::mutex> lock(m_settingsLock);
    if (!m_modules.isEmpty()) {
        const int at = msg.indexOf(mark);
        // The module is the text before the first mark: a debug message "Player - opened" belongs
        // to "Player". Without a mark the whole message is taken as the module.
        const QString module = (at < 0 ? msg : msg.left(at)).simplified();
        if (!m_modules.contains(module))
            return QString();
    }
    if (m_grade > level)
        return QString();
    return timeOfDay() + QLatin1Char(' ') + msg;
}

void ComLog::writeLog(const QString &fileName)
{
    // The name counts only when there is no file object; an existing one is reopened under the
    // name it was created with.
    if (!m_file)
        m_file = std::make_unique<QFile>(fileName);
    if (!m_file->isOpen()) {
        // Owner-only from the start: the log holds the user's activity.
        const int fd = ::open(QFile::encodeName(m_file->fileName()).constData(),
                              O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            return;
        // With AutoCloseHandle the QFile owns the descriptor once the open succeeds; when it
        // fails, the descriptor still belongs to this method and is closed here.
        if (!m_file->open(fd, QIODevice::ReadWrite | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return;
        }
    }
    // Flushed with every line, so that a disk error shows up for the line that caused it and a
    // crash does not lose lines held in the buffer.
    const bool written = m_file->write(m_currentLine.toUtf8() + "\r\n") >= 0 && m_file->flush();
    if (written)
        return;
    // A full disk: the file is let go, so that the next line tries again, and none is left
    // behind empty.
    const QString name = m_file->fileName();
    m_file->close();
    m_file.reset();
    removeIfEmpty(name);
}

void ComLog::deleteUnnecessaryLog()
{
    QString folder;
    {
        std::lock_guard<std::mutex> lock(m_settingsLock);
        folder = m_logFolder;
    }
    if (!folder.isEmpty())
        deleteFile(folder);
}

void ComLog::deleteFile(const QString &folder)
{
    deleteZIPFile(folder);
    deleteTMPFile(folder);
}

void ComLog::deleteZIPFile(const QString &folder)
{
    if (!QDir(folder).exists())
        return;
    const QStringList zips = filesMatching(folder, QStringLiteral("*.zip"));
    for (const QString &path : zips)
        QFile::remove(path);
}

void ComLog::deleteTMPFile(const QString &folder)
{
    if (!QDir(folder).exists())
        return;
    const QStringList tmps = filesMatching(folder, QStringLiteral("*.tmp"));
    if (tmps.size() < kKeptRunLogs)
        return;
    QList<fileInfo> files;
    for (const QString &path : tmps) {
        const QFileInfo info(path);
        // A file can vanish between the listing and this check.
        if (info.exists())
            files << fileInfo{info.lastModified(), path};
    }
    sortBarData(files);
    // Sorted oldest first, so with 12 files the first 2 are removed and 10 stay. With exactly 10
    // the bound is 0 and nothing goes.
    for (int i = 0; i < files.size() - kKeptRunLogs; ++i)
        QFile::remove(files.at(i).filePath);
}

bool ComLog::uploadLog(LOG_ERROR_TYPE, const QString &)
{
    std::lock_guard<std::mutex> lock(m_uploadLock);
    const qint64 current = now();
    // The first request passes whatever the clock says. After one accepted at 100000, a request at
    // 169999 is refused and one at 170000 passes; a refused request does not restart the interval.
    if (m_uploadAccepted && current - m_lastUpload < kUploadIntervalMs)
        return false;
    m_uploadAccepted = true;
    m_lastUpload = current;
    return true;
}

void ComLog::closeFileOnLogThread()
{
    if (m_file) {
        m_file->flush();
        m_file->close();
        m_file.reset();
    }
}

void ComLog::closeLog()
{
    {
        std::lock_guard<std::mutex> lock(m_settingsLock);
        m_modules.clear();
    }
    // The file is closed behind the messages already queued. A later message opens the same name
    // again in append mode, because the start time in it does not change.
    runOnLogThread([this] { closeFileOnLogThread(); });
}

void ComLog::endWithoutWriting()
{
    // Switched off first: monitoringLog reads the flag when it handles a message, so those still
    // waiting in the queue are dropped too. A file that already has content is kept.
    setLogOpen(false);
    const QString name = logFileName();
    runOnLogThread([this, name] {
        closeFileOnLogThread();
        removeIfEmpty(name);
    });
}

void ComLog::clearLogFile()
{
    QString folder;
    {
        std::lock_guard<std::mutex> lock(m_settingsLock);
        folder = m_logFolder;
    }
    // Closed first, so the next message starts the run's file again instead of writing into
    // a deleted one.
    runOnLogThread([this, folder] {
        // Closing and deleting in one task leaves no room for the log thread to write a line
        // between them.
        closeFileOnLogThread();
        ComFile::removeFileAtPath(folder, QString());
    });
}

void ComLog::setNextPlayerTime(const QString &time)
{
    std::lock_guard<std::mutex> lock(m_playerLock);
    m_nextPlayerTime = time;
    // A new player time starts its count from zero, under one lock so that no reader sees the new
    // time with the old count.
    m_counter = 0;
}

QString ComLog::nextPlayerTime() const
{
    std::lock_guard<std::mutex> lock(m_playerLock);
    return m_nextPlayerTime;
}

int ComLog::nCounter() const
{
    std::lock_guard<std::mutex> lock(m_playerLock);
    return m_counter;
}

void ComLog::setNCounter(int counter)
{
    std::lock_guard<std::mutex> lock(m_playerLock);
    m_counter = counter;
}

QString ComLog::getPlayerLogPath() const
{
    std::lock_guard<std::mutex> lock(m_playerLock);
    return m_playerLogPath;
}

QString ComLog::getAppStartTime() const
{
    // Needs no lock: the value is set in the constructor and no method here changes it.
    return m_startTime;
}

void ComLog::setClock(std::function<qint64()> clock)
{
    // Moves only the upload interval to another time source; the times in the log lines come from
    // QTime. The function must not be empty, as now() calls it unchecked and an empty
    // std::function throws.
    m_clock = std::move(clock);
}

qint64 ComLog::now() const
{
    return m_clock();
}
