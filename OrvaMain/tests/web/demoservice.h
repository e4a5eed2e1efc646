#pragma once

#include <QObject>
#include <QString>
#include <memory>

namespace testkit {
class DevServiceProcess;
}

// The local service emulator for the cases that show its own pages: started on first use with
// the tests' small media, ended with the runner.
class DemoService : public QObject
{
    Q_OBJECT

public:
    explicit DemoService(QObject *parent = nullptr);
    ~DemoService() override;

    // The emulator's origin once it runs; empty when it cannot start (errors() says why).
    Q_INVOKABLE QString start();
    Q_INVOKABLE QString errors() const;

private:
    std::unique_ptr<testkit::DevServiceProcess> m_process;
    QString m_origin;
};
