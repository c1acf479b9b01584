/*
 * Test helpers that give a test its own temporary folder, deleted with its contents at the end of
 * the scope, and an environment variable set or removed for a scope and then restored. Copying is
 * deleted for both, so no second object repeats the removal or the restore.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace testing_support
{

// A folder of one test's own, removed with its contents at the end.
class TempFolder
{
public:
    TempFolder()
    {
        // mkdtemp replaces the XXXXXX in place with a unique name and creates the folder; if it
        // fails, m_path stays empty.
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-XXXXXX").string();
        if (mkdtemp(pattern.data()))
        {
            m_path = pattern;
        }
    }

    ~TempFolder()
    {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// Sets (or, given nothing, removes) an environment variable until the end of
// the scope.
class ScopedEnvironment
{
public:
    ScopedEnvironment(std::string name, const std::optional<std::string>& value)
        : m_name(std::move(name))
    {
        // An unset variable leaves m_previous empty, so the destructor removes the variable
        // instead of setting it.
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
            // An overwrite flag of 1 replaces any value already set.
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

} // namespace testing_support
