#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES
#endif

#include "bench/OffscreenRenderer.h"
#include "vyr/render/ITexture.h"
#include "vyr/render/Image.h"
#include "vyr/render/RenderD3D8.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL2/SDL.h>
#include <cstdint>
#include <memory>

namespace bench
{

// The renderer on a hidden 800 x 600 OpenGL window with one 32 x 32 page picture.
class GlScene
{
public:
    GlScene()
    {
        ready = OpenWindow(window, renderer);
        if (!ready)
        {
            return;
        }
        renderer.SetVirtualSize(800, 600);
        render::Image image(34, 34);
        image.Fill({1, 0.5f, 0.25f, 1});
        texture = renderer.CreatePageTexture(image);
    }
    ~GlScene()
    {
        texture.reset();
        if (window)
        {
            SDL_DestroyWindow(window);
        }
    }

    GlScene(const GlScene&) = delete;
    GlScene& operator=(const GlScene&) = delete;

    static GlScene& Instance()
    {
        static GlScene scene;
        return scene;
    }

    SDL_Window* window = nullptr;
    render::RenderD3D8 renderer;
    std::unique_ptr<render::ITexture> texture;
    bool ready = false;
};

// A vertex as the renderer hands it to OpenGL.
struct RawVertex
{
    float x, y, z;
    std::uint32_t color;
    float u, v;
};

// Hands the draws the renderer's device has gathered to OpenGL now.
inline void SubmitDraws(render::RenderD3D8& renderer)
{
    renderer.GetDevice()->EndScene();
}

// Points OpenGL's client arrays at the vertices, for draws that bypass the
// renderer, which must SubmitDraws before and Reset afterwards.
inline void UseClientArrays(const RawVertex* vertices)
{
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(RawVertex), &vertices[0].x);
    glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, sizeof(RawVertex), &vertices[0].color);
    glTexCoordPointer(2, GL_FLOAT, sizeof(RawVertex), &vertices[0].u);
}

} // namespace bench
