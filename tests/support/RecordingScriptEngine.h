#pragma once

#include "vyr/script/IEngine.h"

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace testsupport
{

// A script engine that evaluates nothing and records, in order, the code it
// is given, the functions it is asked to call and the globals it is asked to
// set: "Eval(code)", "Call(function, 0)", "SetGlobal($value, 'text')". Values
// print as integers, floats (with a point) or quoted texts.
class RecordingScriptEngine : public script::IEngine
{
public:
    class RecordedValue : public script::IValue
    {
    public:
        explicit RecordedValue(std::string printed, std::string text = "")
            : printed(std::move(printed)), text(std::move(text))
        {
        }
        std::string ToString() const override { return text; }
        int ToInt() const override { return 0; }
        float ToFloat() const override { return 0.0f; }
        bool ToBool() const override { return true; }

        std::string printed;
        std::string text;
    };

    core::ptr<script::IValue> CreateValue(const std::string& text) override
    {
        return core::ptr<script::IValue>(new RecordedValue("'" + text + "'", text));
    }
    core::ptr<script::IValue> CreateValue(int number) override
    {
        return core::ptr<script::IValue>(new RecordedValue(std::to_string(number)));
    }
    core::ptr<script::IValue> CreateValue(float number) override
    {
        std::ostringstream printed;
        printed.setf(std::ios::showpoint);
        printed << number;
        return core::ptr<script::IValue>(new RecordedValue(printed.str()));
    }
    void SetGlobal(const std::string& name, const core::ptr<script::IValue>& value) override
    {
        Record("SetGlobal(" + name + ", " + Print(value) + ")");
    }
    core::ptr<script::IValue> GetGlobal(const std::string&) override
    {
        return core::ptr<script::IValue>(new RecordedValue("nil"));
    }
    core::ptr<script::IValue> Eval(const std::string& code) override
    {
        Record("Eval(" + code + ")");
        return core::ptr<script::IValue>(new RecordedValue("nil"));
    }
    core::ptr<script::IValue> Call(const std::string& function,
                                   const core::ptr<script::IValue>& argument) override
    {
        Record("Call(" + function + ", " + Print(argument) + ")");
        return core::ptr<script::IValue>(new RecordedValue("nil"));
    }
    void RunGC() override { ++collections; }

    // Where each entry goes; the list below unless overridden.
    virtual void Record(const std::string& entry) { calls.push_back(entry); }

    std::vector<std::string> calls;
    int collections = 0;

private:
    static std::string Print(const core::ptr<script::IValue>& value)
    {
        const auto* recorded = dynamic_cast<const RecordedValue*>(value.Get());
        return recorded ? recorded->printed : "none";
    }
};

} // namespace testsupport
