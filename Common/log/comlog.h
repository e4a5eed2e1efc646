#pragma once

#include "Common/base/common_global.h"

#include <QDateTime>
#include <QFile>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

enum LOG_ERROR_TYPE {
    LOG_ERROR_NONE = 0,
    LOG_ERROR_NETWORK = 1,
    LOG_ERROR_PLAY = 2,
};

// A log file and its last-modified time, for pruning old run logs.
struct fileInfo
{
    QDateTime lastModified;
    QString filePath;
};

// The process-wide log. Every Qt message of the process is handed over through the signal
// sigLogMessageHandler and written by monitoringLog on the log's own thread, in the order of
// hand-over; lines go to standard output and to one file per run, log/<start time>.tmp in the
// user-data folder, Base64-encoded unless debug mode is on. The log thread keeps its own queue
// rather than Qt's event queue, so it still drains after the application object is gone.
// The object also keeps the timing marks of the current play request.
class ORVACOMMON_EXPORT ComLog : public QObject
{
    Q_OBJECT

public:
    // What the log takes from the settings when it is built.
    struct Setup
    {
        QString logFolder; // ends in "/"
        bool debugMode = false;
        QMap<QString, bool> logKeys;
        static Setup fromSettings();
    };

    // The process-wide log, built on first use; null once it has been destroyed at exit.
    static ComLog *instance();

    // The body of the process's Qt message handler: hands the message to the log thread, or
    // drops it once the log is gone. Safe from any thread, also during exit.
    static void forwardMessage(QtMsgType type, const QString &message);
    static void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);

    // A log of its own on its own thread (the process-wide one is instance()). Destroying it
    // writes every message that was queued before the destruction began.
    explicit ComLog(const Setup &setup);
    ~ComLog() override;

    void setLogGrade(int grade);
    void setLogModule(const QStringList &modules);
    void setLogOpen(bool open);
    bool isOpenLog() const;
    QString getLogPath();
    // The file of this run: the log folder, the start time and ".tmp".
    QString logFileName() const;

    QString messageOutput(QtMsgType type, const QString &msg) const;
    void writeLog(const QString &fileName);

    void deleteUnnecessaryLog();
    void deleteFile(const QString &folder);
    void deleteZIPFile(const QString &folder);
    void deleteTMPFile(const QString &folder);

    // Rate limit of error reports: true when accepted (70 s since the last accepted call).
    bool uploadLog(LOG_ERROR_TYPE type, const QString &text);

    void closeLog();
    void closeCurrentLog() {}
    void clearLogFile();
    // For a start that ends before it could write (a full disk): no later line is written, and
    // the run's file goes when it is still empty.
    void endWithoutWriting();
    // Returns once every message queued before the call has been written.
    void flushPending();

    void setNextPlayerTime(const QString &time);
    QString nextPlayerTime() const;
    int nCounter() const;
    void setNCounter(int counter);
    QString getPlayerLogPath() const;
    QString getAppStartTime() const;

    // Milliseconds since the epoch for the timing marks and the report rate limit; the local
    // clock unless a test sets another. Set before use.
    void setClock(std::function<qint64()> clock);

    // --- Play timing (comlogtiming.cpp) ---
    void startMediaTime();
    void clearTimerData();
    void setMediaDataTime();
    void startRequestVdn();
    // Nothing in the program calls these two, so the play report's VDN figure stays 0.
    void setVdnStartTime();
    void setVdnEndTime();
    void startLoadMediaTime();
    void startLoadAdMediaTime() {}
    void openAdMediaTime();
    void endAdMediaTime();
    void openMediaTime();
    void endMediaTime();
    void startQuitAppTime();
    void quitAppTime();
    qint64 setMediaType(int type);
    void startBuffer();
    qint64 bufferedDurationTime();
    qint64 getT1() const;
    qint64 getT2() const;
    qint64 getT3();
    void playMediaAllProcess();

signals:
    void sigLogMessageHandler(QtMsgType type, const QString &msg);

public slots:
    // The filter chain and writer; runs on the log thread only.
    void monitoringLog(QtMsgType type, const QString &msg);

private slots:
    void enqueueMessage(QtMsgType type, const QString &msg);

private:
    struct ProcessLog;
    static std::atomic<ComLog *> m_instance;
    static std::atomic<bool> m_hasExit;

    struct Item
    {
        QtMsgType type = QtDebugMsg;
        QString message;
        std::function<void()> task;
    };
    void enqueue(Item item);
    void workerLoop();
    bool onLogThread() const;
    void runOnLogThread(const std::function<void()> &work);
    void closeFileOnLogThread();
    qint64 now() const;
    void clearMarks();

    const bool m_debugMode;
    const QMap<QString, bool> m_logKeys;
    const QString m_startTime;

    mutable std::mutex m_settingsLock; // grade, modules, switch, folder
    int m_grade = 0;
    QStringList m_modules;
    bool m_logOpen = true;
    QString m_logFolder;

    // Log thread only.
    std::unique_ptr<QFile> m_file;
    QString m_currentLine;
    bool m_firstWritten = false;

    mutable std::mutex m_playerLock;
    int m_counter = 0;
    QString m_nextPlayerTime = QStringLiteral("0");
    QString m_playerLogPath = QStringLiteral("player");

    std::mutex m_uploadLock;
    bool m_uploadAccepted = false;
    qint64 m_lastUpload = 0;

    std::function<qint64()> m_clock;

    std::atomic<qint64> m_mediaChosen{0};
    std::atomic<qint64> m_mediaDataReceived{0};
    std::atomic<qint64> m_vdnStart{0};
    std::atomic<qint64> m_vdnEnd{0};
    std::atomic<qint64> m_mediaEnd{0};
    std::atomic<qint64> m_loadStart{0};
    std::atomic<qint64> m_mediaOpen{0};
    std::atomic<qint64> m_requestVdn{0};
    std::atomic<qint64> m_adOpen{0};
    std::atomic<qint64> m_adEnd{0};
    std::atomic<qint64> m_quitStarted{0};
    std::atomic<qint64> m_quit{0};
    std::atomic<qint64> m_bufferStart{0};
    std::atomic<qint64> m_bufferedDuration{0};
    std::atomic<qint64> m_mediaType{-1};

    std::mutex m_queueLock;
    std::condition_variable m_queueChanged;
    std::condition_variable m_queueDone;
    std::deque<Item> m_queue;
    quint64 m_enqueued = 0;
    quint64 m_processed = 0;
    bool m_stopping = false;
    bool m_workerDone = false;
    std::thread m_worker;
};

Q_DECLARE_METATYPE(QtMsgType)
