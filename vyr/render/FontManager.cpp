/*
 * Creates fonts by name: the localization supplies the file name, read from the manager's base
 * folder as an XML description.
 */
#include "vyr/render/FontManager.h"

#include "vyr/core/Log.h"
#include "vyr/io/Loader.h"
#include "vyr/io/Localization.h"
#include "vyr/render/FontBMF.h"

namespace render
{

core::ptr<IFont> FontManager::Load(const std::string& name)
{
    const std::string fileName = core::Localization::Instance()->GetFontName(name);
    core::Log::Instance()->Write("Loading font " + fileName);
    const core::ptr<io::IStream> stream =
        io::Loader::Instance()->Open(Instance()->m_baseFolder + fileName);
    // The stream is opened before this check.
    if (!fileName.ends_with(".xml"))
    {
        return {};
    }
    return core::ptr<IFont>(new FontBMF(stream));
}

} // namespace render
