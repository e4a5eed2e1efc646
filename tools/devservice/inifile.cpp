#include "tools/devservice/inifile.h"

#include <stdexcept>

namespace devservice {

namespace {

std::string trim(const std::string &s)
{
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return {};
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

bool isGroupLine(const std::string &trimmed)
{
    return trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']';
}

} // namespace

IniFile::IniFile(const std::string &text)
{
    std::string group = "General";
    size_t start = 0;
    m_finalNewline = text.empty() || text.back() == '\n';
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        Line line;
        line.raw = text.substr(start, end - start);
        const std::string t = trim(line.raw);
        if (isGroupLine(t)) {
            group = t.substr(1, t.size() - 2);
        } else if (!t.empty() && t[0] != ';' && t[0] != '#') {
            const size_t eq = t.find('=');
            if (eq != std::string::npos)
                line.key = trim(t.substr(0, eq));
        }
        line.group = group;
        m_lines.push_back(line);
        start = end + 1;
    }
}

std::string IniFile::quote(const std::string &value)
{
    for (unsigned char c : value)
        if (c >= 0x80 || c < 0x20)
            throw std::invalid_argument("settings values are written in plain ASCII");
    const bool needs = value.find_first_of(",;=\"\\") != std::string::npos
        || (!value.empty() && (value.front() == ' ' || value.back() == ' ' || value.front() == '\t'
                               || value.back() == '\t'));
    if (!needs)
        return value;
    std::string out = "\"";
    for (char c : value) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

void IniFile::set(const std::string &key, const std::string &value)
{
    const size_t slash = key.find('/');
    const std::string group = slash == std::string::npos ? "General" : key.substr(0, slash);
    const std::string name = slash == std::string::npos ? key : key.substr(slash + 1);
    const std::string raw = name + "=" + quote(value);
    for (Line &line : m_lines)
        if (line.group == group && line.key == name) {
            line.raw = raw;
            return;
        }
    // After the group's last non-empty line, or a new group at the end.
    int last = -1;
    for (size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].group == group && !trim(m_lines[i].raw).empty())
            last = static_cast<int>(i);
    if (last < 0) {
        if (!m_lines.empty() && !trim(m_lines.back().raw).empty())
            m_lines.push_back({"", m_lines.back().group, ""});
        m_lines.push_back({"[" + group + "]", group, ""});
        m_lines.push_back({raw, group, name});
        return;
    }
    m_lines.insert(m_lines.begin() + last + 1, Line{raw, group, name});
}

std::string IniFile::text() const
{
    std::string out;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        out += m_lines[i].raw;
        if (i + 1 < m_lines.size() || m_finalNewline)
            out += '\n';
    }
    return out;
}

} // namespace devservice
