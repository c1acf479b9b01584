#pragma once

#include "vyr/core/ResourceCache.h"

#include <string>
#include <tinyxml.h>

namespace io
{

// Parsed XML documents by resource path, each parsed once per run. A missing
// file is cached as an empty pointer; a document that does not parse is cached
// with the parser's error set, for the caller to report.
class XmlCache : public core::ResourceCache<XmlCache, TiXmlDocument>
{
public:
    XmlCache() = default;

    // Reads and parses the file through the loader without touching the cache.
    // The document is named after the path; carriage returns are dropped
    // before parsing and the text ends at the file's first zero byte.
    static core::ptr<TiXmlDocument> Load(const std::string& path);

    // The cached document of a data file when it parsed; otherwise empty,
    // after the log line "Error loading <kind>: <path> : <parser error>"
    // when the file exists.
    core::ptr<TiXmlDocument> GetParsed(const std::string& path, const std::string& kind);
};

} // namespace io
