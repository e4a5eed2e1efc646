#pragma once

#include <string>
#include <vector>

namespace devservice {

// An INI file as the client's settings reader takes it. Keys we set replace their line where
// it stands or join the end of their group; every other line is kept byte for byte.
class IniFile
{
public:
    explicit IniFile(const std::string &text = {});

    // key is "Group/name"; the value must be ASCII.
    void set(const std::string &key, const std::string &value);
    std::string text() const;

    // A value quoted when its characters would change how the reader splits it.
    static std::string quote(const std::string &value);

private:
    struct Line
    {
        std::string raw;
        std::string group; // the group the line belongs to
        std::string key;   // empty unless a key line
    };
    std::vector<Line> m_lines;
    bool m_finalNewline = true;
};

} // namespace devservice
