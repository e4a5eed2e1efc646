#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

// One value bound to a statement's parameter marker: NULL, a 64-bit integer or UTF-8 text.
// Values never become part of a statement's text.
class SqlValue
{
public:
    SqlValue() = default;
    template <typename T, typename = std::enable_if_t<std::is_integral_v<T>>>
    SqlValue(T v) : m_value(static_cast<int64_t>(v)) {}
    SqlValue(std::string v) : m_value(std::move(v)) {}
    SqlValue(const char *v) : m_value(std::string(v)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(m_value); }
    bool isInteger() const { return std::holds_alternative<int64_t>(m_value); }
    int64_t integer() const { return std::get<int64_t>(m_value); }
    const std::string &text() const { return std::get<std::string>(m_value); }

private:
    std::variant<std::monostate, int64_t, std::string> m_value;
};

using SqlParams = std::vector<SqlValue>;
