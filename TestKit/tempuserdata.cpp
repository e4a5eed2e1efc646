/*
 * Swaps the process's user folders for temporary ones through environment variables. The
 * constructor saves the old values in its initializer list, before its body creates the folders
 * and exports their paths. The destructor body puts the values back before the member m_dir is
 * destroyed. As the variables belong to the whole process, nested objects must end in reverse
 * order of creation.
 */
#include "TestKit/tempuserdata.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace testkit {

namespace {

const char OwnerVariable[] = "ORVA_TEST_HOME";

QString folderTemplate()
{
    // If HOME was changed after the enclosing home was set up, the two values differ and the
    // system's temporary folder is used instead.
    const QByteArray enclosing = qgetenv(OwnerVariable);
    if (!enclosing.isEmpty() && enclosing == qgetenv("HOME") && QDir(QString::fromLocal8Bit(enclosing)).exists())
        return QString::fromLocal8Bit(enclosing) + QStringLiteral("/.runtime/home-XXXXXX");
    const QString program = QCoreApplication::applicationName();
    return QDir::tempPath() + QLatin1Char('/') + (program.isEmpty() ? QStringLiteral("qt_temp") : program)
           + QStringLiteral("-XXXXXX");
}

} // namespace

TempUserData::TempUserData()
    : m_owner(save(OwnerVariable)), m_dir(folderTemplate()),
      m_home(save("HOME")), m_dataHome(save("XDG_DATA_HOME")), m_runtime(save("XDG_RUNTIME_DIR"))
{
    QDir().mkpath(dataHome());
    QDir().mkpath(runtimeDir());
    // Qt refuses a runtime folder that others may enter.
    QFile::setPermissions(runtimeDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("HOME", home().toLocal8Bit());
    qputenv("XDG_DATA_HOME", dataHome().toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", runtimeDir().toLocal8Bit());
    qputenv(OwnerVariable, home().toLocal8Bit());
}

TempUserData::~TempUserData()
{
    restore("HOME", m_home);
    restore("XDG_DATA_HOME", m_dataHome);
    restore("XDG_RUNTIME_DIR", m_runtime);
    restore(OwnerVariable, m_owner);
}

bool TempUserData::isValid() const
{
    return m_dir.isValid();
}

QString TempUserData::runtimeDir() const
{
    return home() + QStringLiteral("/.runtime");
}

QProcessEnvironment TempUserData::programEnvironment() const
{
    // XDG_RUNTIME_DIR needs no insert here, because the constructor has exported it and this copy
    // picks it up.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home());
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home() + QStringLiteral("/.config"));
    env.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--no-sandbox --disable-gpu"));
    return env;
}

QString TempUserData::dataHome() const
{
    return home() + QStringLiteral("/.local/share");
}

TempUserData::Saved TempUserData::save(const char *name)
{
    Saved s;
    // qgetenv gives an empty array for an unset variable as well as an empty one; the flag lets
    // restore() tell them apart.
    s.set = qEnvironmentVariableIsSet(name);
    s.value = qgetenv(name);
    return s;
}

void TempUserData::restore(const char *name, const Saved &saved)
{
    if (saved.set)
        qputenv(name, saved.value);
    else
        qunsetenv(name);
}

} // namespace testkit
