/*
 * Turns texture names into loaded textures and reports on the cache. Load maps a name through the
 * localization, opens it with the resource loader and hands the stream to the installed renderer.
 * LoadExceptions and WriteStats work on the cache this class derives from.
 */
#include "vyr/render/TextureManager.h"

#include "vyr/core/Log.h"
#include "vyr/core/Text.h"
#include "vyr/io/File.h"
#include "vyr/io/Loader.h"
#include "vyr/io/Localization.h"
#include "vyr/io/StreamFunctions.h"
#include "vyr/render/Render.h"

#include <cstdint>
#include <vector>

namespace render
{
namespace
{

void WriteText(io::IStream& stream, const std::string& text)
{
    // Writes the raw characters only, with no terminator; the line endings come from the text
    // itself.
    stream.Write(text.data(), std::uint32_t(text.size()));
}

std::string StatsLine(const std::string& name, const ITexture& texture)
{
    // One tab-separated line: a texture named "a" that is 256 by 128 with depth 32 and byte size
    // 131072 gives "a", tab, "256x128@32", tab, "131072", then CR LF.
    return name + "\t" + std::to_string(std::int32_t(texture.GetWidth())) + "x" +
           std::to_string(std::int32_t(texture.GetHeight())) + "@" +
           std::to_string(std::int32_t(texture.GetDepth())) + "\t" +
           std::to_string(std::int32_t(texture.GetByteSize())) + "\r\n";
}

} // namespace

core::ptr<ITexture> TextureManager::Load(const std::string& name)
{
    const std::string fileName = core::Localization::Instance()->GetTextureName(name);
    core::Log::Instance()->Write("Loading texture " + fileName);
    const core::ptr<io::IStream> stream = io::Loader::Instance()->Open(fileName);
    IRender* renderer = Render::Instance()->GetImplementation();
    // release hands the renderer's texture over to the shared pointer; an empty stream is still
    // passed to the renderer.
    return core::ptr<ITexture>(renderer ? renderer->LoadTexture(stream).release() : nullptr);
}

void TextureManager::LoadExceptions(const std::string& fileName)
{
    const core::ptr<io::IStream> stream = io::Loader::Instance()->Open(fileName);
    if (!stream)
    {
        return;
    }
    for (const std::string& name : core::Split(io::ReadText(stream), "\r\n"))
    {
        AddException(name);
    }
}

void TextureManager::WriteStats()
{
    io::File file("txstat.txt", io::MODE_WRITE);
    if (!file.IsOpen())
    {
        return;
    }
    std::uint32_t total = 0;
    // Failed loads stay cached as empty entries; they are skipped and add nothing to the total.
    for (const auto& [name, texture] : Cached())
    {
        if (texture)
        {
            WriteText(file, StatsLine(name, *texture));
            total += texture->GetByteSize();
        }
    }
    WriteText(file, "Total: " + std::to_string(std::int32_t(total)) + " bytes\r\n");
}

} // namespace render
