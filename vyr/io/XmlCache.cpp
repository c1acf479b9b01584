#include "vyr/io/XmlCache.h"

#include "vyr/core/Text.h"
#include "vyr/io/Loader.h"

#include <cstring>

namespace io
{
namespace
{

std::string ReadText(const core::ptr<IStream>& stream)
{
    const std::uint32_t size = stream->Size();
    std::string text(size, '\0');
    text.resize(stream->Read(text.data(), size));
    text.resize(std::strlen(text.c_str()));
    return text;
}

} // namespace

core::ptr<TiXmlDocument> XmlCache::Load(const std::string& path)
{
    const core::ptr<IStream> stream = Loader::Instance()->Open(path);
    if (!stream)
    {
        return {};
    }
    const std::string text = core::RemoveAll(ReadText(stream), "\r");
    core::ptr<TiXmlDocument> document(new TiXmlDocument(path));
    document->Parse(text.c_str(), nullptr, TIXML_ENCODING_UNKNOWN);
    return document;
}

} // namespace io
