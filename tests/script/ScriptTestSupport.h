#pragma once

#include "vyr/core/Log.h"
#include "vyr/script/Engine.h"
#include "vyr/script/EngineRuby.h"

#include <memory>
#include <string>
#include <vector>

namespace scripttest
{

// Collects the log's lines while it lives.
class LogCapture
{
public:
    LogCapture() : m_lines(std::make_shared<std::vector<std::string>>())
    {
        core::Log::Instance()->SetWriter(new Collector(m_lines));
    }
    ~LogCapture() { core::Log::Instance()->SetWriter(nullptr); }

    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return *m_lines; }
    void Clear() { m_lines->clear(); }

private:
    class Collector : public core::Log::Writer
    {
    public:
        explicit Collector(std::shared_ptr<std::vector<std::string>> lines)
            : m_lines(std::move(lines))
        {
        }
        void Write(const std::string& message) override { m_lines->push_back(message); }
        void Write(const char* message) override { m_lines->push_back(message); }

    private:
        std::shared_ptr<std::vector<std::string>> m_lines;
    };

    std::shared_ptr<std::vector<std::string>> m_lines;
};

// The Ruby engine of the test program, made and installed on first use.
inline script::EngineRuby& InstalledEngine()
{
    static script::EngineRuby engine;
    script::Engine::Instance()->SetImplementation(&engine);
    return engine;
}

// The text of a script expression's value.
inline std::string Evaluate(const std::string& code)
{
    return script::Engine::Instance()->Eval("(" + code + ").to_s")->ToString();
}

} // namespace scripttest
