// layer: vyr_gui
// Reads arbitrary bytes as an atlas file and as a style file, and cuts the
// atlas into the pieces of a few areas. Every name the loader is asked for
// gives the same bytes; no renderer is installed, so no texture loads.
#include "vyr/gui/Atlas.h"
#include "vyr/gui/StyleRegistry.h"
#include "vyr/io/Loader.h"
#include "vyr/io/MemoryStream.h"
#include "vyr/io/XmlCache.h"
#include "vyr/render/FontManager.h"
#include "vyr/render/TextureManager.h"

#include <cstddef>
#include <cstdint>

namespace
{

class InputSource : public io::Loader::Source
{
public:
    core::ptr<io::IStream> Open(const std::string& name) override
    {
        auto* stream = new io::MemoryStream(data, size);
        stream->SetName(name);
        return core::ptr<io::IStream>(stream);
    }

    const std::uint8_t* data = nullptr;
    std::uint32_t size = 0;
};

InputSource* s_input = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    io::Loader::Instance()->ClearSources();
    s_input = new InputSource;
    io::Loader::Instance()->AddSource(core::ptr<io::Loader::Source>(s_input));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    s_input->data = data;
    s_input->size = std::uint32_t(size);
    io::XmlCache::Instance()->Clear();
    render::FontManager::Instance()->Clear();
    render::TextureManager::Instance()->Clear();

    const gui::Atlas atlas("fuzz.xml");
    for (const math::Rect& area :
         {math::Rect::Unit, math::Rect(0.2f, 0.3f, 0.7f, 0.9f), math::Rect(0.5f, 0.5f, 0.5f, 1.0f)})
    {
        atlas.BuildTiles(area);
    }
    gui::StyleRegistry::Load("fuzz.xml");
    return 0;
}
