#pragma once

// Doubles for the texture, tile and font tests: a renderer whose buffers keep
// what is written to them and whose textures are placed on device-less pages,
// and resources served from a temporary folder.

#include "tests/support/NullRender.h"
#include "tests/support/RecordingIndexBuffer.h"
#include "tests/support/TestPictures.h"
#include "tests/support/WorkingFolder.h"
#include "vyr/io/FileSystemSource.h"
#include "vyr/io/Loader.h"
#include "vyr/render/FontManager.h"
#include "vyr/render/IIndexBuffer.h"
#include "vyr/render/IVertexBuffer.h"
#include "vyr/render/Image.h"
#include "vyr/render/Render.h"
#include "vyr/render/TextureManager.h"
#include "vyr/render/TexturePageList.h"
#include "vyr/render/Vertex.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <memory>
#include <string>
#include <vector>

namespace texture_test
{

class RecordingVertexBuffer : public render::IVertexBuffer
{
public:
    explicit RecordingVertexBuffer(unsigned capacity) : vertices(capacity) {}

    void SetCount(unsigned newCount) override { count = newCount; }
    unsigned GetCount() const override { return count; }
    unsigned GetCapacity() const override { return unsigned(vertices.size()); }
    void Lock() override { locked = true; }
    void Unlock() override
    {
        locked = false;
        ++unlocks;
    }
    void SetVertex(unsigned index, const math::Vector3& position, float u, float v,
                   const math::Color& color) override
    {
        if (locked)
        {
            vertices.at(index) = {position.x, position.y, position.z, u, v, color};
        }
    }
    void SetColor(unsigned index, const math::Color& color) override
    {
        vertices.at(index).color = color;
    }
    void SetAlpha(unsigned index, float alpha) override { vertices.at(index).color.a = alpha; }

    std::vector<render::Vertex> vertices;
    unsigned count = 0;
    bool locked = false;
    int unlocks = 0;
};

using testsupport::RecordingIndexBuffer;

// Mocks what the tests expect or supply; the rest draws nothing.
class MockRender : public testsupport::NullRender
{
public:
    MOCK_METHOD(std::unique_ptr<render::ITexture>, CreatePageTexture, (const render::Image&),
                (override));
    MOCK_METHOD(std::unique_ptr<render::ITexture>, LoadTexture, (core::ptr<io::IStream>),
                (override));
    MOCK_METHOD(void, SetFilter, (int), (override));
    MOCK_METHOD(void, DrawTexture,
                (const math::Rect&, const math::Color&, render::ITexture*, const math::Rect&),
                (override));
    MOCK_METHOD(std::unique_ptr<render::IVertexBuffer>, CreateVertexBuffer, (unsigned), (override));
    MOCK_METHOD(std::unique_ptr<render::IIndexBuffer>, CreateIndexBuffer, (int), (override));
    MOCK_METHOD(void, DrawIndexed,
                (render::IVertexBuffer*, render::IIndexBuffer*, render::ITexture*), (override));
};

// A mock renderer installed in the facade for the fixture's life. Buffers
// record what is written to them (the last ones made are kept in view);
// textures are placed on pages without a device, so they map coordinates
// like any page texture.
class InstalledRender
{
public:
    InstalledRender() : pages(nullptr)
    {
        using testing::_;
        ON_CALL(mock, CreateVertexBuffer(_))
            .WillByDefault(
                [this](unsigned count)
                {
                    auto buffer = std::make_unique<RecordingVertexBuffer>(count);
                    lastVertices = buffer.get();
                    return std::unique_ptr<render::IVertexBuffer>(std::move(buffer));
                });
        ON_CALL(mock, CreateIndexBuffer(_))
            .WillByDefault(
                [this](int count)
                {
                    auto buffer = std::make_unique<RecordingIndexBuffer>(count);
                    lastIndices = buffer.get();
                    return std::unique_ptr<render::IIndexBuffer>(std::move(buffer));
                });
        ON_CALL(mock, LoadTexture(_))
            .WillByDefault([this](core::ptr<io::IStream> stream)
                           { return pages.LoadTexture(stream); });
        ON_CALL(mock, CreatePageTexture(_))
            .WillByDefault([this](const render::Image& image)
                           { return pages.CreatePageTexture(image); });
        render::Render::Instance()->SetImplementation(&mock);
    }
    // Cached textures and fonts go first, since their regions live in pages.
    ~InstalledRender()
    {
        render::FontManager::Instance()->Clear();
        render::TextureManager::Instance()->Clear();
        render::Render::Instance()->SetImplementation(nullptr);
    }

    InstalledRender(const InstalledRender&) = delete;
    InstalledRender& operator=(const InstalledRender&) = delete;

    testing::NiceMock<MockRender> mock;
    render::TexturePageList pages;
    RecordingVertexBuffer* lastVertices = nullptr;
    RecordingIndexBuffer* lastIndices = nullptr;
};

// A fresh folder made the working folder, from which the resource loader
// reads, while it lives: resource and stream names stay relative, as in the
// game. Files are named by each test so that the process-wide caches never
// mix two tests' files.
class ResourceFolder
{
public:
    // The loader keeps its usual source on the working folder afterwards.
    ResourceFolder()
    {
        io::Loader::Instance()->ClearSources();
        io::Loader::Instance()->AddSource(
            core::ptr<io::Loader::Source>(new io::FileSystemSource()));
    }

    // The folder's path, ending in "/".
    std::string Base() const { return m_folder.Base(); }

    // Writes the file and returns its resource name.
    std::string Write(const std::string& name, const std::string& content) const
    {
        const std::filesystem::path path = m_folder.Path() / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
        return name;
    }
    std::string Write(const std::string& name, const test_pictures::Bytes& content) const
    {
        return Write(name, std::string(content.begin(), content.end()));
    }

private:
    testsupport::WorkingFolder m_folder;
};

} // namespace texture_test
