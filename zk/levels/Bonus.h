#pragma once

#include <cstdint>
#include <string>

class TiXmlElement;

// What a level says about one ball kind: its weight ("prob") and the step from
// which it may appear ("delay").
class Bonus
{
public:
    Bonus() = default;
    Bonus(const std::string& name, std::uint32_t prob, std::uint32_t delay);

    // A "bonus" element's "name", "prob" and "delay" over the defaults.
    static Bonus FromXml(const TiXmlElement* element);
    // An empty "bonus" element with its three attributes.
    std::string ToXml() const;

    const std::string& GetName() const { return m_name; }
    std::uint32_t GetProb() const { return m_prob; }
    std::uint32_t GetDelay() const { return m_delay; }

private:
    std::string m_name = "unknown";
    std::uint32_t m_prob = 0;
    std::uint32_t m_delay = 0;
};
