/*
 * Tests the audio::Device singleton facade, which forwards calls to an audio::IDevice
 * implementation installed with SetImplementation and answers neutrally when none is installed.
 * Each fixture test destroys the singleton, fetches a fresh instance and installs a NiceMock that
 * the facade then owns, so unlisted calls pass silently while EXPECT_CALL pins down the forwarded
 * ones. Beyond plain forwarding, the tests fix the facade's own bookkeeping: it stops the current
 * stream before starting another, treats an empty stream as a stop, opens music by name through
 * CreateStream and skips a repeat of the remembered name. Further tests cover the set_volume
 * functor and the order of destruction on Destroy.
 */
#include "vyr/audio/Device.h"

#include "tests/audio/AudioTestSupport.h"
#include "tests/support/TempFolder.h"
#include "vyr/core/Context.h"
#include "vyr/core/FunctorRegistry.h"
#include "vyr/core/Value.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::_;
using ::testing::NiceMock;
using ::testing::Return;

namespace
{

// Mirrors every IDevice method so that a test can state exactly which calls, with which arguments,
// the facade passes on.
class MockDevice : public audio::IDevice
{
public:
    MOCK_METHOD(void, SetVolume, (float), (override));
    MOCK_METHOD(float, GetVolume, (), (override));
    MOCK_METHOD(void, SetSampleVolume, (float), (override));
    MOCK_METHOD(float, GetSampleVolume, (), (override));
    MOCK_METHOD(void, SetStreamVolume, (float), (override));
    MOCK_METHOD(float, GetStreamVolume, (), (override));
    MOCK_METHOD(void, SetMusicVolume, (float), (override));
    MOCK_METHOD(float, GetMusicVolume, (), (override));
    MOCK_METHOD(void, Update, (), (override));
    MOCK_METHOD(core::ptr<audio::ISample>, CreateSample, (const core::ptr<io::IStream>&),
                (override));
    MOCK_METHOD(core::ptr<audio::IStream>, CreateStream, (const core::ptr<io::IStream>&),
                (override));
    MOCK_METHOD(core::ptr<audio::IMusic>, CreateMusic, (const core::ptr<io::IStream>&), (override));
    MOCK_METHOD(int, PlaySample, (const core::ptr<audio::ISample>&, float, bool), (override));
    MOCK_METHOD(void, StopChannel, (int), (override));
    MOCK_METHOD(void, SetChannelVolume, (int, float), (override));
    MOCK_METHOD(bool, IsChannelPlaying, (int), (override));
    MOCK_METHOD(void, PlayStream, (const core::ptr<audio::IStream>&, bool), (override));
    MOCK_METHOD(void, StopStream, (const core::ptr<audio::IStream>&), (override));
    MOCK_METHOD(void, PlayMusic, (const core::ptr<audio::IMusic>&, bool), (override));
    MOCK_METHOD(void, StopMusic, (const core::ptr<audio::IMusic>&), (override));
    MOCK_METHOD(void, Pause, (bool), (override));
};

// Each call gives a distinct object, so the mock's argument matchers can tell one stream from
// another by pointer identity.
core::ptr<audio::IStream> NewStream()
{
    return core::ptr<audio::IStream>(new audio::IStream());
}

// A fresh facade with a mock installed; the facade owns the mock.
class DeviceFacade : public ::testing::Test
{
protected:
    // Destroy runs first so that an implementation, current stream or music name left by an
    // earlier test cannot leak in; mock already exists here because member initializers run before
    // the constructor body.
    DeviceFacade()
    {
        audio::Device::Destroy();
        facade = audio::Device::Instance();
        facade->SetImplementation(mock);
    }
    ~DeviceFacade() override { audio::Device::Destroy(); }

    audio::Device* facade = nullptr;
    // The facade takes ownership and deletes this on Destroy, so the test must neither delete it
    // nor use it after the fixture's destructor.
    NiceMock<MockDevice>* mock = new NiceMock<MockDevice>();
};

} // namespace

// With no implementation, setters are dropped, getters give 0, creators give empty pointers,
// PlaySample gives channel 0 and IsChannelPlaying is false; the remaining calls only have to
// return.
TEST(DeviceWithoutImplementation, AnswersNeutrally)
{
    audio::Device::Destroy();
    audio::Device* facade = audio::Device::Instance();
    const testsounds::Bytes wav = testsounds::MakeWav(10);

    facade->SetVolume(1.0f);
    facade->SetSampleVolume(1.0f);
    facade->SetStreamVolume(1.0f);
    facade->SetMusicVolume(1.0f);
    EXPECT_EQ(facade->GetVolume(), 0.0f);
    EXPECT_EQ(facade->GetSampleVolume(), 0.0f);
    EXPECT_EQ(facade->GetStreamVolume(), 0.0f);
    EXPECT_EQ(facade->GetMusicVolume(), 0.0f);
    EXPECT_FALSE(facade->CreateSample(audiotest::StreamOver(wav)));
    EXPECT_FALSE(facade->CreateStream(audiotest::StreamOver(wav)));
    EXPECT_FALSE(facade->CreateMusic(audiotest::StreamOver(wav)));
    EXPECT_EQ(facade->PlaySample(core::ptr<audio::ISample>(), 1.0f, false), 0);
    EXPECT_EQ(facade->PlaySample(core::ptr<audio::ISample>(), 1.0f, false), 0);
    EXPECT_FALSE(facade->IsChannelPlaying(0));
    facade->PlayStream(NewStream(), true);
    facade->PlayMusic("data/music/none.ogg", true);
    facade->Pause(true);
    audio::Device::Destroy();
}

// Every expectation names exact arguments and the mock's return values must come back unchanged,
// so the facade may neither alter a value such as the -1 volume nor swallow a call.
TEST_F(DeviceFacade, ForwardsToTheImplementation)
{
    const core::ptr<audio::ISample> sample(new audio::ISample());
    EXPECT_CALL(*mock, SetVolume(0.25f));
    EXPECT_CALL(*mock, GetMusicVolume()).WillOnce(Return(0.75f));
    EXPECT_CALL(*mock, PlaySample(sample, -1.0f, true)).WillOnce(Return(7));
    EXPECT_CALL(*mock, IsChannelPlaying(7)).WillOnce(Return(true));
    EXPECT_CALL(*mock, SetChannelVolume(7, 0.5f));
    EXPECT_CALL(*mock, StopChannel(7));
    EXPECT_CALL(*mock, Pause(true));

    facade->SetVolume(0.25f);
    EXPECT_EQ(facade->GetMusicVolume(), 0.75f);
    EXPECT_EQ(facade->PlaySample(sample, -1.0f, true), 7);
    EXPECT_TRUE(facade->IsChannelPlaying(7));
    facade->SetChannelVolume(7, 0.5f);
    facade->StopChannel(7);
    facade->Pause(true);
}

// InSequence demands that the first stream is stopped after it started and before the second is
// played, which requires the facade to remember the stream it last started.
TEST_F(DeviceFacade, StartingAStreamStopsThePreviousOne)
{
    const core::ptr<audio::IStream> first = NewStream();
    const core::ptr<audio::IStream> second = NewStream();
    {
        ::testing::InSequence order;
        EXPECT_CALL(*mock, PlayStream(first, true));
        EXPECT_CALL(*mock, StopStream(first));
        EXPECT_CALL(*mock, PlayStream(second, false));
    }
    facade->PlayStream(first, true);
    facade->PlayStream(second, false);
}

TEST_F(DeviceFacade, EmptyStreamOnlyStopsTheCurrentOne)
{
    const core::ptr<audio::IStream> current = NewStream();
    // This call comes before any expectation, so the NiceMock absorbs it; the facade still records
    // current as its stream.
    facade->PlayStream(current, true);

    // Both the default-constructed and the explicitly null pointer count as empty; each one stops
    // the remembered stream, and the second stop shows the facade still remembers it after the
    // first.
    EXPECT_CALL(*mock, StopStream(current)).Times(2);
    EXPECT_CALL(*mock, PlayStream(_, _)).Times(0);
    facade->PlayStream(core::ptr<audio::IStream>(), true);
    facade->PlayStream(core::ptr<audio::IStream>(nullptr), true);
}

TEST_F(DeviceFacade, MusicByNameStartsOnlyForANewName)
{
    // Three streams in all: the first a.ogg, b.ogg and the final a.ogg. The two repeats of a.ogg
    // before b.ogg match the remembered name and open nothing, even after the empty PlayStream has
    // stopped the music.
    EXPECT_CALL(*mock, CreateStream(_)).Times(3).WillRepeatedly([](auto&) { return NewStream(); });
    EXPECT_CALL(*mock, PlayStream(_, true)).Times(3);

    facade->PlayMusic("data/music/a.ogg", true);
    facade->PlayMusic("data/music/a.ogg", true); // still playing: kept
    facade->PlayStream(core::ptr<audio::IStream>(), false);
    facade->PlayMusic("data/music/a.ogg", true); // stopped: not restarted
    facade->PlayMusic("data/music/b.ogg", true);
    facade->PlayMusic("data/music/a.ogg", true);
}

TEST_F(DeviceFacade, MusicIsOpenedByItsNameUnchanged)
{
    testsupport::TempFolder folder;
    const std::string path = (folder.Path() / "theme.ogg").string();
    std::ofstream(path) << "music";

    // The file really exists, so the stream passed to CreateStream can be opened; its name must
    // equal the given path exactly, with nothing prefixed or changed.
    EXPECT_CALL(*mock, CreateStream(_))
        .WillOnce(
            [&](const core::ptr<io::IStream>& file)
            {
                EXPECT_TRUE(file && file->IsOpen());
                EXPECT_EQ(file ? file->Name() : "", path);
                return NewStream();
            });
    facade->PlayMusic(path, false);
}

TEST_F(DeviceFacade, SetVolumeFunctorReadsTheContextValue)
{
    EXPECT_CALL(*mock, SetVolume(0.5f));
    EXPECT_CALL(*mock, SetVolume(0.25f));

    core::Context::Instance()->Set("$", Value(std::string("0.5")));
    const core::ptr<core::Functor> first = core::FunctorRegistry::Instance()->Create("set_volume");
    ASSERT_TRUE(first);
    first->Call();

    // Although the text carries 0.9, the mock must see 0.25, the value in "$"; likewise the string
    // "0.5" stored earlier must arrive as the float 0.5.
    core::Context::Instance()->Set("$", Value(0.25f));
    const core::ptr<core::Functor> second =
        core::FunctorRegistry::Instance()->Create("set_volume(0.9)");
    ASSERT_TRUE(second);
    EXPECT_NE(first.Get(), second.Get()) << "a new functor per creation";
    second->Call();
}

// Each destructor appends its name to order; Destroy must delete the implementation before it lets
// go of the current stream, whose only remaining owner is the facade.
TEST(DeviceLifetime, DeviceGoesBeforeTheCurrentStream)
{
    std::vector<std::string> order;
    struct Recorded : audio::IStream
    {
        explicit Recorded(std::vector<std::string>& order) : order(order) {}
        ~Recorded() override { order.push_back("stream"); }
        std::vector<std::string>& order;
    };
    struct RecordedDevice : NiceMock<MockDevice>
    {
        explicit RecordedDevice(std::vector<std::string>& order) : order(order) {}
        ~RecordedDevice() override { order.push_back("device"); }
        std::vector<std::string>& order;
    };

    audio::Device::Destroy();
    // Instance after Destroy makes a new facade, which takes ownership of this device.
    audio::Device::Instance()->SetImplementation(new RecordedDevice(order));
    audio::Device::Instance()->PlayStream(core::ptr<audio::IStream>(new Recorded(order)), false);
    audio::Device::Destroy();
    EXPECT_EQ(order, (std::vector<std::string>{"device", "stream"}));
}
