#pragma once

#include "vyr/core/Ptr.h"
#include "vyr/math/Color.h"
#include "vyr/math/Matrix.h"
#include "vyr/math/Point.h"

#include <cstdint>
#include <vector>

class TiXmlElement;

namespace io
{
class IStream;
}

namespace gui
{

// How a drawn thing moves, scales, turns and changes its tint over time: keys
// of a pose and a colour, interpolated linearly. It keeps no clock: the
// caller passes the time since its own start.
class AffineAnimation
{
public:
    struct Key
    {
        Key() = default;
        // "tm" and the first children "scale", "move", "angle" (degrees),
        // "pivot" and "color".
        explicit Key(const TiXmlElement* element);

        std::uint32_t time = 0;
        math::Point scale;
        math::Point move;
        float angle = 0.0f; // radians
        math::Point pivot;
        math::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    };

    // A transform and a tint.
    struct State
    {
        math::Matrix matrix = math::Matrix::IDENTITY;
        math::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    };

    AffineAnimation() = default;
    explicit AffineAnimation(const TiXmlElement* element);
    // The root "animation" of the stream's text, parsed anew; a text that
    // does not parse logs a line and leaves the animation empty.
    explicit AffineAnimation(const core::ptr<io::IStream>& stream);

    // "loop", "delay" and one key per "key" child, added to the keys present.
    void ReadXml(const TiXmlElement* element);
    // Keys stay in the order added; the length grows to the latest time.
    void AddKey(const Key& key);

    // The pose and tint at `time`: the identity and opaque white while the
    // delay runs before the first key, and where no two keys surround it.
    void Evaluate(std::uint32_t time, State& state) const;

    bool IsLooping() const { return m_loop; }
    std::uint32_t GetLength() const { return m_length; }
    std::uint32_t GetDelay() const { return m_delay; }
    const std::vector<Key>& GetKeys() const { return m_keys; }

private:
    std::uint32_t LocalTime(std::uint32_t time) const;

    std::vector<Key> m_keys;
    std::uint32_t m_length = 0;
    bool m_loop = false;
    std::uint32_t m_delay = 0;
};

} // namespace gui
