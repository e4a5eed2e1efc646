#include "tools/devservice/datanode.h"

namespace devservice {

namespace {

std::string escapePointer(const std::string &key)
{
    std::string out;
    for (char c : key)
        out += c == '~' ? std::string("~0") : c == '/' ? std::string("~1") : std::string(1, c);
    return out;
}

} // namespace

DataNode::DataNode(Poco::Dynamic::Var value, std::string file, std::string pointer)
    : m_value(std::move(value)), m_file(std::move(file)), m_pointer(std::move(pointer))
{
}

bool DataNode::isObject() const
{
    return m_value.type() == typeid(JObject);
}

bool DataNode::isArray() const
{
    return m_value.type() == typeid(JArray);
}

void DataNode::fail(const std::string &message) const
{
    throw DataError(m_file, m_pointer, message);
}

bool DataNode::has(const std::string &key) const
{
    return isObject() && m_value.extract<JObject>()->has(key);
}

DataNode DataNode::at(const std::string &key) const
{
    if (!isObject())
        fail("expected an object");
    const JObject o = m_value.extract<JObject>();
    const std::string pointer = m_pointer + "/" + escapePointer(key);
    if (!o->has(key))
        throw DataError(m_file, pointer, "missing key");
    return DataNode(o->get(key), m_file, pointer);
}

DataNode DataNode::operator[](size_t index) const
{
    if (!isArray())
        fail("expected an array");
    return DataNode(m_value.extract<JArray>()->get(static_cast<unsigned>(index)), m_file,
                    m_pointer + "/" + std::to_string(index));
}

size_t DataNode::size() const
{
    if (!isArray())
        fail("expected an array");
    return m_value.extract<JArray>()->size();
}

std::vector<std::string> DataNode::keys() const
{
    JObject o = object();
    std::vector<std::string> out;
    for (const auto &item : *o)
        out.push_back(item.first);
    return out;
}

std::string DataNode::str() const
{
    if (!m_value.isString())
        fail("expected a string");
    return m_value.convert<std::string>();
}

std::string DataNode::optStr(const std::string &key, const std::string &fallback) const
{
    return has(key) ? at(key).str() : fallback;
}

int64_t DataNode::integer() const
{
    if (!m_value.isInteger())
        fail("expected an integer");
    return m_value.convert<int64_t>();
}

JObject DataNode::object() const
{
    if (!isObject())
        fail("expected an object");
    return m_value.extract<JObject>();
}

JArray DataNode::array() const
{
    if (!isArray())
        fail("expected an array");
    return m_value.extract<JArray>();
}

std::vector<std::string> DataNode::strings(const std::string &key) const
{
    const DataNode list = at(key);
    std::vector<std::string> out;
    for (size_t i = 0; i < list.size(); ++i)
        out.push_back(list[i].str());
    return out;
}

} // namespace devservice
