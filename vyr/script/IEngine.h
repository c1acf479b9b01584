#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/script/IValue.h"

#include <string>

namespace script
{

// The embedded script language as the rest of the system sees it. Errors in
// script code are reported by the engine; callers get a value like any other.
class IEngine
{
public:
    virtual ~IEngine() = default;

    virtual core::ptr<IValue> CreateValue(const std::string& text) = 0;
    virtual core::ptr<IValue> CreateValue(int number) = 0;
    virtual core::ptr<IValue> CreateValue(float number) = 0;

    virtual void SetGlobal(const std::string& name, const core::ptr<IValue>& value) = 0;
    virtual core::ptr<IValue> GetGlobal(const std::string& name) = 0;

    // The result of evaluating the code.
    virtual core::ptr<IValue> Eval(const std::string& code) = 0;
    // The result of the named function called with one argument, never empty.
    virtual core::ptr<IValue> Call(const std::string& function,
                                   const core::ptr<IValue>& argument) = 0;
    // Collects garbage now.
    virtual void RunGC() = 0;
};

} // namespace script
