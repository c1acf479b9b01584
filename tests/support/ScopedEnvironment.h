#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace testsupport
{

// Sets (or, given nothing, removes) an environment variable until the end of
// the scope, then puts the old value back.
class ScopedEnvironment
{
public:
    ScopedEnvironment(std::string name, const std::optional<std::string>& value)
        : m_name(std::move(name))
    {
        if (const char* previous = std::getenv(m_name.c_str()))
        {
            m_previous = previous;
        }
        Apply(value);
    }
    ~ScopedEnvironment() { Apply(m_previous); }

    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void Apply(const std::optional<std::string>& value)
    {
        if (value)
        {
            setenv(m_name.c_str(), value->c_str(), 1);
        }
        else
        {
            unsetenv(m_name.c_str());
        }
    }

    std::string m_name;
    std::optional<std::string> m_previous;
};

} // namespace testsupport
