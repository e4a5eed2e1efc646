#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace devtest {

// The emulator program as a child process, its standard error kept in a file.
class Program
{
public:
    explicit Program(const std::vector<std::string> &args);
    ~Program(); // ends a program still running
    pid_t pid() const { return m_pid; }
    // Exit status, or -1 when the program did not end within the bound.
    int wait(int timeoutMs);
    void terminate();
    std::string errors() const;

private:
    pid_t m_pid = -1;
    std::string m_errorFile;
    bool m_ended = false;
};

std::string readFile(const std::string &path);
// Waits (bounded) for a file to appear; false when it did not.
bool waitForFile(const std::string &path, int timeoutMs);
// A new folder, removed with everything in it when the test that made it ends.
std::string tempDir();

} // namespace devtest
