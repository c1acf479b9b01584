/*
 * Forwards each script operation to the installed engine when there is one. Otherwise it answers
 * with an empty value or does nothing.
 */
#include "vyr/script/Engine.h"

namespace script
{

core::ptr<IValue> Engine::CreateValue(const std::string& text)
{
    return m_implementation ? m_implementation->CreateValue(text) : core::ptr<IValue>();
}

core::ptr<IValue> Engine::CreateValue(int number)
{
    return m_implementation ? m_implementation->CreateValue(number) : core::ptr<IValue>();
}

core::ptr<IValue> Engine::CreateValue(float number)
{
    return m_implementation ? m_implementation->CreateValue(number) : core::ptr<IValue>();
}

void Engine::SetGlobal(const std::string& name, const core::ptr<IValue>& value)
{
    if (m_implementation)
    {
        m_implementation->SetGlobal(name, value);
    }
}

void Engine::SetGlobal(const std::string& name, const std::string& text)
{
    // The value is made by this facade, so without an engine it is empty and the forward is
    // skipped anyway.
    SetGlobal(name, CreateValue(text));
}

void Engine::SetGlobal(const std::string& name, int number)
{
    SetGlobal(name, CreateValue(number));
}

void Engine::SetGlobal(const std::string& name, float number)
{
    SetGlobal(name, CreateValue(number));
}

core::ptr<IValue> Engine::GetGlobal(const std::string& name)
{
    // The engine's answer is passed on as it is, an empty pointer included.
    return m_implementation ? m_implementation->GetGlobal(name) : core::ptr<IValue>();
}

core::ptr<IValue> Engine::Eval(const std::string& code)
{
    return m_implementation ? m_implementation->Eval(code) : core::ptr<IValue>();
}

// The argument is forwarded unchanged; the facade neither checks nor converts it.
core::ptr<IValue> Engine::Call(const std::string& function, const core::ptr<IValue>& argument)
{
    return m_implementation ? m_implementation->Call(function, argument) : core::ptr<IValue>();
}

void Engine::RunGC()
{
    if (m_implementation)
    {
        m_implementation->RunGC();
    }
}

} // namespace script
