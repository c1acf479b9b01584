#pragma once

#include "vyr/render/Tile.h"

#include <cstdint>
#include <string>
#include <vector>

class TiXmlElement;

namespace gui
{

// A flip-book: tiles shown one after another for their lengths in
// milliseconds, once or in a loop. It keeps no clock: the caller asks which
// frame shows at the time since it started the animation.
class FrameAnimation
{
public:
    struct Frame
    {
        Frame() = default;
        // The tile ("color", "texture"), "length" (10 when absent) and the
        // texture rectangle from the frame's own rectangle attributes.
        explicit Frame(const TiXmlElement* element);

        render::Tile tile;
        std::uint32_t length = 10;
    };

    FrameAnimation() = default;
    // "loop" and one frame per "frame" child.
    explicit FrameAnimation(const TiXmlElement* element);
    // The root "animation" of a file through the XML cache; a missing file
    // leaves the animation empty, one that does not parse logs a line too.
    explicit FrameAnimation(const std::string& fileName);

    void ReadXml(const TiXmlElement* element);

    // The frame shown at `time`, or null without frames. Past the total a
    // looping animation wraps and another one holds its last frame.
    const Frame* FrameAt(std::uint32_t time) const;

    bool IsLooping() const { return m_loop; }
    // The sum of the frame lengths.
    std::uint32_t GetTotal() const { return m_total; }
    const std::vector<Frame>& GetFrames() const { return m_frames; }

private:
    bool m_loop = false;
    std::vector<Frame> m_frames;
    std::uint32_t m_total = 0;
};

} // namespace gui
