/*
 * Reads the spawn timing attributes once and, through Restart and CountTick, counts ticks for the
 * random effect kinds, clamping the batch size to the effect limit.
 */
#include "vyr/effects/SpawnSchedule.h"

#include "vyr/core/Text.h"
#include "vyr/core/XmlAttribute.h"
#include "vyr/effects/Effect.h"

#include <algorithm>
#include <tinyxml.h>

namespace effects
{

SpawnSchedule::SpawnSchedule(const TiXmlElement* element)
{
    if (const char* loop = element->Attribute("loop"))
    {
        m_loop = core::ParseBool(loop);
    }
    core::ReadUInt(element, "period", m_period);
    core::ReadUInt(element, "count", m_count);
    core::ReadUInt(element, "cycles_count", m_cyclesCount);
    // Keeps a large "count" from starting an unbounded number of copies per tick.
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
    // With "cycles_count" 2 and no loop, the first tick returns true (1 < 2) and the second
    // returns false.
    return m_loop || m_cycles < m_cyclesCount;
}

} // namespace effects
