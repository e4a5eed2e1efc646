#include "ComDownloader/downloader/downloadlog.h"

#include <ace/Log_Msg.h>
#include <ace/Log_Msg_Backend.h>
#include <ace/Log_Priority.h>
#include <ace/Log_Record.h>

#include <QDebug>
#include <QString>

namespace {

class QtLogBackend : public ACE_Log_Msg_Backend
{
public:
    int open(const ACE_TCHAR *) override { return 0; }
    int reset() override { return 0; }
    int close() override { return 0; }

    ssize_t log(ACE_Log_Record &record) override
    {
        QString text = QString::fromLocal8Bit(record.msg_data()).trimmed();
        if (record.type() == LM_ERROR)
            qWarning().noquote() << "[Downloader]" << text;
        else
            qInfo().noquote() << "[Downloader]" << text;
        return 0;
    }
};

QtLogBackend g_backend;

} // namespace

namespace downloadlog {

void install()
{
    // Set again each time: ACE's teardown in an earlier destoryDownloader may have dropped it.
    ACE_Log_Msg::msg_backend(&g_backend);
    ACE_Log_Msg *log = ACE_Log_Msg::instance();
    // Flags are process-wide: every thread's log goes to the backend, none to standard error.
    log->set_flags(ACE_Log_Msg::CUSTOM);
    log->clr_flags(ACE_Log_Msg::STDERR);
    log->priority_mask(LM_INFO | LM_ERROR, ACE_Log_Msg::PROCESS);
}

std::string safeUrl(const std::string &address)
{
    const std::string::size_type cut = address.find_first_of("?#");
    return cut == std::string::npos ? address : address.substr(0, cut) + "?…";
}

} // namespace downloadlog
