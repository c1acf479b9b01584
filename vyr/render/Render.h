#pragma once

#include "vyr/core/Singleton.h"
#include "vyr/render/IRender.h"

#include <string>

namespace render
{

class IFont;

// The process-wide renderer facade: the installed implementation and the level of
// detail. Drawing code calls the implementation directly (GetImplementation).
class Render : public core::Singleton<Render>
{
public:
    // Base class of renderer implementations.
    class Implementation : public IRender
    {
    };

    Render() = default;
    // Leaves the implementation alone.
    ~Render() = default;

    // Null until SetImplementation.
    IRender* GetImplementation() const { return m_implementation; }
    // The previous implementation is not deleted.
    void SetImplementation(IRender* implementation) { m_implementation = implementation; }

    // Forward to the installed implementation; false without one.
    bool Init(SDL_Window* window, int width, int height, int bitsPerPixel, bool fullscreen);
    bool SetFullscreen(bool fullscreen);

    int GetLod() const { return m_lod; }
    void SetLod(int lod) { m_lod = lod; }

    // Immediate text drawn glyph by glyph as a grid font; alignment 0 left, 1 right,
    // 2 centre.
    float GetTextWidth(IFont* font, float size, const std::string& text);
    void DrawText(IFont* font, float size, float x, float y, const std::string& text,
                  const math::Color& color, int alignment);
    void DrawText(IFont* font, float size, const math::Point& position, const std::string& text,
                  const math::Color& color, int alignment);
    void DrawText(IFont* font, float size, float x, float y, const char* text,
                  const math::Color& color, int alignment);
    void DrawText(IFont* font, float size, const math::Point& position, const char* text,
                  const math::Color& color, int alignment);

private:
    IRender* m_implementation = nullptr;
    int m_lod = 10;
};

} // namespace render
