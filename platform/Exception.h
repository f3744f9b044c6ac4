#pragma once

#include <exception>
#include <string>
#include <utility>

namespace vexlin {

// The root of every exception the system throws. The message is UTF-8 text, composed from the
// message table, and is what a user sees.
class Exception : public std::exception
{
public:
    explicit Exception(std::string message)
        : m_message(std::move(message))
    {
    }

    const char *what() const noexcept override { return m_message.c_str(); }

    const std::string &message() const { return m_message; }

private:
    std::string m_message;
};

} // namespace vexlin
