#pragma once

#include "vyr/core/Singleton.h"
#include "vyr/script/IEngine.h"

namespace script
{

// The process-wide script facade: forwards to the installed engine, which it
// does not own. Without one, values and evaluations are empty and the rest
// does nothing.
class Engine : public IEngine, public core::Singleton<Engine>
{
public:
    // A plain store; the previous engine is not deleted.
    void SetImplementation(IEngine* implementation) { m_implementation = implementation; }
    IEngine* GetImplementation() const { return m_implementation; }

    core::ptr<IValue> CreateValue(const std::string& text) override;
    core::ptr<IValue> CreateValue(int number) override;
    core::ptr<IValue> CreateValue(float number) override;

    void SetGlobal(const std::string& name, const core::ptr<IValue>& value) override;
    void SetGlobal(const std::string& name, const std::string& text);
    void SetGlobal(const std::string& name, int number);
    void SetGlobal(const std::string& name, float number);
    core::ptr<IValue> GetGlobal(const std::string& name) override;

    core::ptr<IValue> Eval(const std::string& code) override;
    core::ptr<IValue> Call(const std::string& function, const core::ptr<IValue>& argument) override;
    void RunGC() override;

private:
    IEngine* m_implementation = nullptr;
};

} // namespace script
