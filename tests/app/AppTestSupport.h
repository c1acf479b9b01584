#pragma once

// Test resources and the recording services the application tests run on.

#include "tests/app/AppFakes.h"
#include "tests/support/RepositoryFiles.h"
#include "tests/support/TempFolder.h"
#include "vyr/audio/Device.h"
#include "vyr/audio/SampleCache.h"
#include "vyr/core/Log.h"
#include "vyr/input/Mouse.h"
#include "vyr/io/Config.h"
#include "vyr/io/FileSystemSource.h"
#include "vyr/io/Loader.h"
#include "vyr/platform/Platform.h"
#include "vyr/render/FontManager.h"
#include "vyr/render/Render.h"
#include "vyr/render/TextureManager.h"
#include "vyr/script/Engine.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace app_test
{

inline void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string TestData()
{
    return std::string(VYR_TEST_DATA_DIR) + "/app/";
}

// Resources come from the folder first, then from the test data.
inline void UseResources(const testsupport::TempFolder& folder)
{
    io::Loader* loader = io::Loader::Instance();
    loader->ClearSources();
    loader->AddSource(core::ptr<io::Loader::Source>(new io::FileSystemSource(folder.Base())));
    loader->AddSource(core::ptr<io::Loader::Source>(new io::FileSystemSource(TestData())));
}

// The process's settings folder. A check that ends its process with _Exit,
// which runs no destructor, runs under a testsupport::ScopedTmpdir.
inline const testsupport::TempFolder& ProcessSettingsFolder()
{
    static const testsupport::TempFolder settings;
    return settings;
}

// The platform facade keeps the first implementation it is given, so the
// fake stays for the whole process; the others are installed once too and
// owned by their facades. Settings live in the process's settings folder.
inline FakePlatform& InstalledPlatform()
{
    const testsupport::TempFolder& settings = ProcessSettingsFolder();
    static FakePlatform* const fake = [&settings]
    {
        auto* platform = new FakePlatform();
        platform->SetSettingsRoot(settings.Base());
        core::Config::SetPath(settings.Base() + "config.cfg");
        platform::Platform::Instance()->SetImplementation(platform);
        core::Log::Instance()->SetWriter(new RecordingLogWriter());
        audio::Device::Instance()->SetImplementation(new FakeSoundDevice());
        input::Mouse::Instance()->SetImplementation(new FakeMouse());
        return platform;
    }();
    return *fake;
}

// The game's fonts, samples and pictures, read through the renderer given in
// the repository's folder, as the game reads them in its own. Whatever was
// cached goes again, fonts and textures first, since their regions live in
// the pages.
class RepositoryResources
{
public:
    explicit RepositoryResources(render::IRender& renderer)
        : m_previousFolder(std::filesystem::current_path())
    {
        std::filesystem::current_path(testsupport::Repository());
        render::Render::Instance()->SetImplementation(&renderer);
        render::FontManager::Instance()->SetBaseFolder("data/fonts/");
        audio::SampleCache::Instance()->SetBaseFolder("data/sfx/");
    }
    ~RepositoryResources()
    {
        render::FontManager::Instance()->Clear();
        render::FontManager::Instance()->SetBaseFolder("");
        audio::SampleCache::Instance()->Clear();
        audio::SampleCache::Instance()->SetBaseFolder("");
        render::TextureManager::Instance()->Clear();
        render::Render::Instance()->SetImplementation(nullptr);
        std::filesystem::current_path(m_previousFolder);
    }
    RepositoryResources(const RepositoryResources&) = delete;
    RepositoryResources& operator=(const RepositoryResources&) = delete;

private:
    std::filesystem::path m_previousFolder;
};

// Recorded events that begin with one of the prefixes, in order.
inline std::vector<std::string> EventsStartingWith(const std::vector<std::string>& prefixes)
{
    std::vector<std::string> selected;
    for (const std::string& event : Events::List())
    {
        for (const std::string& prefix : prefixes)
        {
            if (event.rfind(prefix, 0) == 0)
            {
                selected.push_back(event);
                break;
            }
        }
    }
    return selected;
}

} // namespace app_test
