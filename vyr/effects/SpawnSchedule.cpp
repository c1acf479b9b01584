#include "vyr/effects/SpawnSchedule.h"

#include "vyr/core/Text.h"
#include "vyr/effects/Effect.h"

#include <algorithm>
#include <tinyxml.h>

namespace effects
{

namespace
{

void ReadUInt(const TiXmlElement* element, const char* name, std::uint32_t& value)
{
    if (const char* text = element->Attribute(name))
    {
        value = core::ToUInt(text);
    }
}

} // namespace

SpawnSchedule::SpawnSchedule(const TiXmlElement* element)
{
    if (const char* loop = element->Attribute("loop"))
    {
        m_loop = core::ParseBool(loop);
    }
    ReadUInt(element, "period", m_period);
    ReadUInt(element, "count", m_count);
    ReadUInt(element, "cycles_count", m_cyclesCount);
    m_count = std::min(m_count, Effect::MaxBatch);
}

void SpawnSchedule::Restart()
{
    m_cycles = 0;
    m_timer.period = m_period;
    m_timer.start = core::TimeStamp();
}

bool SpawnSchedule::CountTick()
{
    ++m_cycles;
    return m_loop || m_cycles < m_cyclesCount;
}

} // namespace effects
