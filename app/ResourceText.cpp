#include "app/ResourceText.h"

#include "vyr/io/Loader.h"

#include <vector>

std::optional<std::string> ReadResourceText(const std::string& name)
{
    const core::ptr<io::IStream> stream = io::Loader::Instance()->Open(name);
    if (!stream)
    {
        return std::nullopt;
    }
    const std::uint32_t size = stream->Size();
    std::vector<char> buffer(static_cast<std::size_t>(size) + 1, '\0');
    stream->Read(buffer.data(), size);
    return std::string(buffer.data());
}
