// layer: vyr_io
// Reads an options block from outside data; what was read must survive the
// trip through its XML form unchanged.
#include "vyr/io/MemoryStream.h"
#include "vyr/io/Options.h"

#include <cstdint>
#include <cstdlib>
#include <tinyxml.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    core::Options options;
    options.Read(
        core::ptr<io::IStream>(new io::MemoryStream(data, static_cast<std::uint32_t>(size))));

    const std::string xml = options.ToXml();
    TiXmlDocument document;
    document.Parse(xml.c_str(), nullptr, TIXML_ENCODING_UNKNOWN);
    const core::Options back(document.RootElement());
    if (document.Error() || back.ToXml() != xml)
    {
        std::abort();
    }
    return 0;
}
