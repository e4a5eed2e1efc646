/*
 * Starts the emulator process on the first start() and answers later calls with the stored origin.
 */
#include "OrvaMain/tests/web/demoservice.h"

#include "TestKit/devserviceprocess.h"

DemoService::DemoService(QObject *parent) : QObject(parent) {}

// Defined here because unique_ptr needs the complete DevServiceProcess type to delete it.
DemoService::~DemoService() = default;

QString DemoService::start()
{
    // The process object stays after a failed start, so errors() can still be asked and later
    // calls return the empty origin.
    if (!m_process) {
        m_process = std::make_unique<testkit::DevServiceProcess>(QStringLiteral(DEVSERVICE_PROGRAM),
                                                                  QStringLiteral(DEVSERVICE_TEST_MEDIA_CACHE));
        if (m_process->start())
            m_origin = m_process->origin();
    }
    return m_origin;
}

QString DemoService::errors() const
{
    return m_process ? m_process->errors() : QString();
}
