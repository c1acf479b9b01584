/*
 * Loads XML documents through the global loader, parses them without touching the cache, and turns
 * parse errors of cached documents into log lines. GetParsed asks the ResourceCache base for the
 * document, so a missing file and a broken file both give an empty result there. Only a broken
 * file is logged.
 */
#include "vyr/io/XmlCache.h"

#include "vyr/core/Log.h"
#include "vyr/core/Text.h"
#include "vyr/io/Loader.h"
#include "vyr/io/StreamFunctions.h"

namespace io
{

core::ptr<TiXmlDocument> XmlCache::Load(const std::string& path)
{
    const core::ptr<IStream> stream = Loader::Instance()->Open(path);
    if (!stream)
    {
        return {};
    }
    // Carriage returns are removed, so CRLF line ends reach the parser as LF.
    const std::string text = core::RemoveAll(ReadText(stream), "\r");
    core::ptr<TiXmlDocument> document(new TiXmlDocument(path));
    // The parse result is not checked here; the error stays on the document for GetParsed to
    // report.
    document->Parse(text.c_str(), nullptr, TIXML_ENCODING_UNKNOWN);
    return document;
}

core::ptr<TiXmlDocument> XmlCache::GetParsed(const std::string& path, const std::string& kind)
{
    core::ptr<TiXmlDocument> document = Get(path);
    // An empty pointer, meaning a missing file, passes through without a log line.
    if (document && document->Error())
    {
        core::Log::Instance()->Write("Error loading " + kind + ": " + path + " : " +
                                     document->ErrorDesc());
        return {};
    }
    return document;
}

} // namespace io
