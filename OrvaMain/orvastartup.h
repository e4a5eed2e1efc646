#pragma once

#include <QString>
#include <string>
#include <vector>

// The application's version, written to the log, the version file and the version object.
inline constexpr const char *kOrvaVersion = "2.1.0.1";
// The single-instance application id.
inline constexpr const char *kOrvaAppId = "凯途影音";

// The steps of start-up that run outside the application object.
namespace Orva {

// Log grade and modules from the settings, the process's message handler, the banners.
void initLog();
// Ends a second instance's set-up (returns false) or installs the crash handlers (true).
bool initApp(bool alreadyRunning);
// Late set-up after the translators: application attributes, version record, resize monitor.
bool init();
// Writes the version to version.dat in the user-data folder (group "version", key "main").
bool SaveVersionToLocal(const std::string &version);
// The folder of the running executable, whatever name or path it was started by.
QString executableFolder();
// The first family of the application's font list that the font database knows; empty when
// none is installed.
QString chooseApplicationFontFamily(const QStringList &installed);
// True when any argument carries "-autostart".
bool hasAutostartArgument(const QStringList &arguments);

} // namespace Orva

// The arguments the application object receives: a copy of the process's arguments, with
// "--disable-web-security" added only when debug mode asks for it. `args` owns the texts and
// must outlive the application; the returned array is freed with delete[].
char **addFlashParams(std::vector<std::string> &args, int &argc, char **argv);
