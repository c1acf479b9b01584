#pragma once

#include "vyr/script/IValue.h"

#include <cstdint>
#include <string>

namespace script
{

// A value of the embedded Ruby interpreter. It keeps its value from the
// collector for as long as it lives, so it may be held across allocations.
class ValueRuby : public IValue
{
public:
    // The interpreter's own value word (VALUE).
    using Raw = std::uintptr_t;

    explicit ValueRuby(Raw raw);
    explicit ValueRuby(int number);
    explicit ValueRuby(float number);
    // The empty text gives nil; other texts end at their first zero byte.
    explicit ValueRuby(const std::string& text);
    ~ValueRuby() override;

    ValueRuby(const ValueRuby&) = delete;
    ValueRuby& operator=(const ValueRuby&) = delete;

    Raw GetRaw() const { return m_raw; }

    // The bytes of a String; the empty text for anything else (no to_s).
    std::string ToString() const override;
    // The integer of an Integer that fits a machine word; 0 for anything else.
    int ToInt() const override;
    // The number of an Integer or a Float; 0 for anything else.
    float ToFloat() const override;
    bool ToBool() const override;

private:
    void Protect();

    Raw m_raw;
};

} // namespace script
