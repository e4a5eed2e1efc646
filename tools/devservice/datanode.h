#pragma once

#include "tools/devservice/jsonutil.h"

#include <stdexcept>
#include <string>

namespace devservice {

// A bad data file: names the file and the JSON pointer of the value.
struct DataError : std::runtime_error
{
    DataError(const std::string &file, const std::string &pointer, const std::string &message)
        : std::runtime_error(file + ": " + (pointer.empty() ? "/" : pointer) + ": " + message)
    {
    }
};

// A value of a data file with its place, so that every check can say where it failed.
class DataNode
{
public:
    DataNode(Poco::Dynamic::Var value, std::string file, std::string pointer = {});

    bool has(const std::string &key) const;
    DataNode at(const std::string &key) const;        // a missing key fails
    DataNode operator[](size_t index) const;
    size_t size() const;                              // arrays only
    std::vector<std::string> keys() const;            // objects only

    std::string str() const;
    std::string str(const std::string &key) const { return at(key).str(); }
    std::string optStr(const std::string &key, const std::string &fallback = {}) const;
    int64_t integer() const;
    int64_t integer(const std::string &key) const { return at(key).integer(); }
    JObject object() const;
    JArray array() const;
    std::vector<std::string> strings(const std::string &key) const; // an array of texts

    [[noreturn]] void fail(const std::string &message) const;
    const std::string &pointer() const { return m_pointer; }
    const std::string &file() const { return m_file; }
    const Poco::Dynamic::Var &value() const { return m_value; }

private:
    bool isObject() const;
    bool isArray() const;

    Poco::Dynamic::Var m_value;
    std::string m_file;
    std::string m_pointer;
};

} // namespace devservice
