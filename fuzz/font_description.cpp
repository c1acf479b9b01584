// layer: vyr_render
// Reads arbitrary bytes as a bitmap font description and lays out text with
// the result. No renderer is installed and the loader has no sources, so the
// font's texture is never found and nothing outside memory is touched.
#include "vyr/io/Loader.h"
#include "vyr/io/MemoryStream.h"
#include "vyr/render/FontBMF.h"
#include "vyr/render/TextMesh.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    io::Loader::Instance()->ClearSources();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto* stream = new io::MemoryStream(data, std::uint32_t(size));
    stream->SetName("data/fonts/fuzz.xml");
    const render::FontBMF font{core::ptr<io::IStream>(stream)};
    std::string text;
    for (int code = 0; code < 256; ++code)
    {
        text.push_back(char(code));
    }
    font.MeasureText(text);
    font.BuildText(text, 0, math::Color(1, 1, 1, 1));
    font.GetGlyphTile('A');
    return 0;
}
