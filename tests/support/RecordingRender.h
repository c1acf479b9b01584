/*
 * Holds a current world matrix, modulation colour, clip rect, blend mode and filter, which the
 * setters change and the pops restore. Every draw is stamped with the world and colour current at
 * that moment. Rect draws go through Record, which logs the rect's coordinates, and quad draws
 * through RecordQuad, which logs the kind alone. Forget empties log and draws but keeps the
 * current state and stacks, so the depths still count calls made before it.
 */
#pragma once

#include "tests/support/NullRender.h"
#include "vyr/math/Color.h"
#include "vyr/math/Matrix.h"
#include "vyr/math/Quad.h"
#include "vyr/math/Rect.h"
#include "vyr/render/Tile.h"

#include <string>
#include <vector>

namespace testsupport
{

// A renderer that draws nothing and records what it is asked: every draw with
// its shape, colour, texture and the world matrix and colour in force, and
// every state change as a line of `log` ("PushWorld", "SetClip 0 0 10 10",
// "FillRect 0 0 10 10"...), so tests assert both the calls and their order.
// MultiplyWorld composes as the device does (the new matrix applies first).
// The world, colour and clip stacks really stack, so a test can also check
// that pushes and pops balance.
class RecordingRender : public NullRender
{
public:
    struct Draw
    {
        std::string kind; // FillRect, DrawTexture, DrawTile, FillQuad, DrawTileQuad, ...
        math::Quad quad;  // the corners drawn (a rect gives its four corners)
        math::Rect rect;  // the destination rectangle of rect draws
        // The texture area drawn from: the given source, or the tile's rect for tile draws; empty
        // for fills and triangles.
        math::Rect source;
        math::Color color;
        // Untyped so both ITexture and TextureD3D8 pointers fit; it can only be compared by
        // address.
        const void* texture = nullptr;
        math::Matrix world;
        // The modulation colour current at the draw, apart from color, which is the colour passed
        // with the draw itself.
        math::Color modulation;
        // Set only by DrawVertexBuffer; every other draw leaves it null.
        const render::IVertexBuffer* buffer = nullptr;
    };

    std::vector<std::string> log;
    std::vector<Draw> draws;

    void Forget()
    {
        log.clear();
        draws.clear();
    }
    // Counts saved matrices only, so it is 0 after balanced pushes and pops; the current matrix is
    // not included.
    int WorldDepth() const { return static_cast<int>(m_worlds.size()); }
    int ColorDepth() const { return static_cast<int>(m_colors.size()); }
    int ClipDepth() const { return m_clipDepth; }

    void PushWorld() override
    {
        m_worlds.push_back(m_world);
        log.push_back("PushWorld");
    }
    void PopWorld() override
    {
        // An unmatched PopWorld keeps the current matrix and leaves the depth at 0 but still logs,
        // so the extra pop shows only in log.
        if (!m_worlds.empty())
        {
            m_world = m_worlds.back();
            m_worlds.pop_back();
        }
        log.push_back("PopWorld");
    }
    void SetWorld(const math::Matrix& matrix) override
    {
        m_world = matrix;
        log.push_back("SetWorld");
    }
    void MultiplyWorld(const math::Matrix& matrix) override
    {
        m_world = math::Matrix::Multiply(m_world, matrix);
        log.push_back("MultiplyWorld");
    }
    math::Matrix GetWorld() const override { return m_world; }

    void SetBlendMode(int mode) override
    {
        m_blend = mode;
        log.push_back("SetBlendMode " + std::to_string(mode));
    }
    int GetBlendMode() const override { return m_blend; }
    void SetFilter(int filter) override
    {
        m_filter = filter;
        log.push_back("SetFilter " + std::to_string(filter));
    }
    int GetFilter() const override { return m_filter; }

    void SetClipRect(const math::Rect& rect) override
    {
        m_clip = rect;
        log.push_back("SetClip " + Text(rect));
    }
    void DisableClip() override
    {
        m_clip = {};
        log.push_back("DisableClip");
    }
    math::Rect GetClipRect() const override { return m_clip; }
    // Clip depth is only counted: the clip rect is not saved, so PopClip does not bring back the
    // rect set before PushClip.
    void PushClip() override
    {
        ++m_clipDepth;
        log.push_back("PushClip");
    }
    void PopClip() override
    {
        // There is no lower bound, so more pops than pushes drive ClipDepth negative.
        --m_clipDepth;
        log.push_back("PopClip");
    }

    void EnableMask() override { log.push_back("EnableMask"); }
    void DisableMask() override { log.push_back("DisableMask"); }
    void ClearMask() override { log.push_back("ClearMask"); }
    void BeginMask() override { log.push_back("BeginMask"); }
    void EndMask() override { log.push_back("EndMask"); }

    void MultiplyColor(const math::Color& color) override
    {
        // Component-wise product: a current (1, 1, 1, 0.5) times (0.5, 1, 1, 0.5) gives (0.5, 1,
        // 1, 0.25).
        m_color = math::Color{m_color.r * color.r, m_color.g * color.g, m_color.b * color.b,
                              m_color.a * color.a};
        log.push_back("MultiplyColor " + color.ToString());
    }
    void MultiplyAlpha(float alpha) override
    {
        m_color.a *= alpha;
        log.push_back("MultiplyAlpha");
    }
    void ResetColor() override
    {
        // Only the current colour is reset; colours saved on the stack stay.
        m_color = White();
        log.push_back("ResetColor");
    }
    void PushColor() override
    {
        m_colors.push_back(m_color);
        log.push_back("PushColor");
    }
    void PopColor() override
    {
        if (!m_colors.empty())
        {
            m_color = m_colors.back();
            m_colors.pop_back();
        }
        log.push_back("PopColor");
    }

    // The quad holds the three corners and the third again.
    void DrawTriangle(const math::Point& p0, const math::Point& p1, const math::Point& p2,
                      const math::Color& color) override
    {
        RecordQuad("DrawTriangle", math::Quad(p0.x, p0.y, p1.x, p1.y, p2.x, p2.y, p2.x, p2.y),
                   color, nullptr, {});
    }
    void FillRect(const math::Rect& rect, const math::Color& color) override
    {
        Record("FillRect", rect, color, nullptr, {});
    }
    void DrawTexture(const math::Rect& rect, const math::Color& color, render::ITexture* texture,
                     const math::Rect& source) override
    {
        Record("DrawTexture", rect, color, texture, source);
    }
    void DrawTile(const math::Rect& rect, const render::Tile& tile) override
    {
        // The tile supplies colour, texture and source rect, so a tile draw records like a
        // textured rect.
        Record("DrawTile", rect, tile.color, tile.GetTexture().Get(), tile.rect);
    }
    void FillQuad(const math::Quad& quad, const math::Color& color) override
    {
        RecordQuad("FillQuad", quad, color, nullptr, {});
    }
    void DrawTileQuad(const math::Quad& quad, const render::Tile& tile) override
    {
        RecordQuad("DrawTileQuad", quad, tile.color, tile.GetTexture().Get(), tile.rect);
    }
    void DrawTextureQuad(const math::Quad& quad, const math::Color& color,
                         render::TextureD3D8* texture, const math::Rect& source) override
    {
        RecordQuad("DrawTextureQuad", quad, color, texture, source);
    }
    void DrawVertexBuffer(render::IVertexBuffer* buffer, render::ITexture* texture) override
    {
        // No shape or draw colour is recorded, only the buffer, texture and current world and
        // colour; the log line carries no coordinates.
        draws.push_back(
            Draw{"DrawVertexBuffer", {}, {}, {}, {}, texture, m_world, m_color, buffer});
        log.push_back("DrawVertexBuffer");
    }

private:
    static math::Color White() { return math::Color{1.0f, 1.0f, 1.0f, 1.0f}; }
    static std::string Text(const math::Rect& rect)
    {
        // Prints a float without trailing zeros: std::to_string(10.0f) is "10.000000", cutting the
        // zeros leaves "10.", and dropping the dot gives "10"; 2.5f gives "2.5". Values are
        // rounded to six decimals first.
        auto number = [](float v)
        {
            std::string text = std::to_string(v);
            text.erase(text.find_last_not_of('0') + 1);
            if (text.back() == '.')
            {
                text.pop_back();
            }
            return text;
        };
        return number(rect.left) + " " + number(rect.top) + " " + number(rect.right) + " " +
               number(rect.bottom);
    }

    void Record(const char* kind, const math::Rect& rect, const math::Color& color,
                const void* texture, const math::Rect& source)
    {
        draws.push_back(
            Draw{kind, math::Quad(rect), rect, source, color, texture, m_world, m_color});
        log.push_back(std::string(kind) + " " + Text(rect));
    }
    void RecordQuad(const char* kind, const math::Quad& quad, const math::Color& color,
                    const void* texture, const math::Rect& source)
    {
        // rect stays empty here, so a test checks quad draws through quad.
        draws.push_back(Draw{kind, quad, {}, source, color, texture, m_world, m_color});
        log.push_back(kind);
    }

    // Starts at an identity world, a white colour, an empty clip and modes 0; ResetColor returns
    // to the same white.
    math::Matrix m_world = math::Matrix::IDENTITY;
    std::vector<math::Matrix> m_worlds;
    math::Color m_color = White();
    std::vector<math::Color> m_colors;
    math::Rect m_clip;
    int m_clipDepth = 0;
    int m_blend = 0;
    int m_filter = 0;
};

} // namespace testsupport
