/*
 * Checks the users file that game::UserList keeps, and the rules the list follows to read, rewrite
 * or set that file aside. FileBytes builds the expected bytes by hand: the stamp, the profile
 * count, each name with its options, then the selected name. The tests compare those bytes with
 * what UserFile::Write and the list put on disk. The fixture drops the singleton list and points
 * it at a fresh folder, so the next List() call loads that folder's file. Calling Destroy inside a
 * test forces the same reload. Stamps rise with each reported change, and they decide whether a
 * file on disk is read or overwritten.
 */
#include "vyr/game/UserList.h"

#include "tests/support/FileSizeCap.h"
#include "tests/support/IoTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "vyr/core/Context.h"
#include "vyr/core/FunctorRegistry.h"
#include "vyr/core/Observer.h"
#include "vyr/game/UserFile.h"
#include "vyr/io/BufferStream.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace
{

using iotest::AppendInt32;
using iotest::AppendString;
using iotest::Bytes;
using Strings = std::vector<std::string>;
using Option = std::pair<std::string, std::string>;

// One profile as the file stores it: its name, then its options in file order.
struct Profile
{
    std::string name;
    std::vector<Option> options;
};

// The bytes of a users.dat; the selected name is left out when `selected` is
// null.
Bytes FileBytes(std::uint32_t stamp, const std::vector<Profile>& profiles, const char* selected)
{
    // Fields go in file order. The cast keeps the bit pattern of stamps above INT32_MAX, such as
    // the UINT32_MAX used in the stamp test.
    Bytes bytes;
    AppendInt32(bytes, static_cast<std::int32_t>(stamp));
    AppendInt32(bytes, static_cast<std::int32_t>(profiles.size()));
    for (const Profile& profile : profiles)
    {
        AppendString(bytes, profile.name);
        AppendInt32(bytes, static_cast<std::int32_t>(profile.options.size()));
        for (const auto& [key, value] : profile.options)
        {
            AppendString(bytes, key);
            AppendString(bytes, value);
        }
    }
    // Only null leaves the field out; an empty string would still be written. A list with no
    // profiles is laid out that way.
    if (selected)
    {
        AppendString(bytes, selected);
    }
    return bytes;
}

// Wraps a new User in the pointer type that the list and UserFile take.
core::ptr<game::User> NewUser(const std::string& name)
{
    return core::ptr<game::User>(new game::User(name));
}

// Counts OnChange calls so tests can match the number of reported changes against the stamp
// written.
class CountingObserver : public core::Observer
{
public:
    void OnChange() override { ++changes; }
    int changes = 0;
};

// Each test starts without a list, its file in a fresh folder.
class UserListTest : public testing::Test
{
protected:
    // Destroys any list left by an earlier test, then sets the path before anything loads.
    UserListTest()
    {
        game::UserList::Destroy();
        game::UserList::SetPath(Path());
    }
    // Clears the path as well, so a list created after this test cannot reach this test's folder.
    ~UserListTest() override
    {
        game::UserList::Destroy();
        game::UserList::SetPath("");
    }

    std::string Path() const { return m_folder.Base() + "users.dat"; }
    Bytes FileOnDisk() const { return iotest::ReadFile(Path()); }
    void PutFile(const Bytes& bytes) const { iotest::WriteFile(Path(), bytes); }

    static game::UserList& List() { return *game::UserList::Instance(); }
    // "(none)" stands for no selection so it can be compared as a string.
    static std::string SelectedName()
    {
        const core::ptr<game::User> user = List().GetSelectedUser();
        return user ? user->GetName() : "(none)";
    }

    testsupport::TempFolder m_folder;
    testsupport::LogCapture log;
};

TEST_F(UserListTest, FileLayoutsWriteAndReadBack)
{
    const struct
    {
        const char* what;
        std::vector<Profile> profiles;
        const char* selected;
    } cases[] = {
        {"no profile has no selected name", {}, nullptr},
        {"one profile without options", {{"Ann", {}}}, "Ann"},
        {"options in byte order of the key",
         {{"Ann", {{"Background", "sea"}, {"max_level", "3"}, {"tokens", "15"}}}, {"bob", {}}},
         "bob"},
        {"names differing in case only", {{"ann", {}}, {"Ann", {{"", ""}}}}, "Ann"},
    };
    for (const auto& c : cases)
    {
        game::UserFile file;
        file.stamp = 7;
        for (const Profile& profile : c.profiles)
        {
            const core::ptr<game::User> user = NewUser(profile.name);
            // Options are set in reverse order. Matching bytes therefore show that Write orders
            // them by key, not by insertion. In the third case "Background" sorts before
            // "max_level" because upper case comes first in byte order.
            for (auto it = profile.options.rbegin(); it != profile.options.rend(); ++it)
            {
                user->Set(it->first, Value(it->second));
            }
            file.users.push_back(user);
        }
        // An empty selected name is how UserFile marks no selection; FileBytes gets null for it
        // and leaves the field out.
        file.selectedName = c.selected ? c.selected : "";
        const core::ptr<io::BufferStream> stream(new io::BufferStream());
        file.Write(stream);
        const Bytes expected = FileBytes(7, c.profiles, c.selected);
        EXPECT_EQ(Bytes(stream->Bytes().begin(), stream->Bytes().end()), expected) << c.what;

        // Rewinds the same stream so Read sees exactly the bytes just checked.
        stream->Seek(0);
        const game::UserFile read = game::UserFile::Read(stream);
        EXPECT_TRUE(read.complete) << c.what;
        EXPECT_EQ(read.stamp, 7u) << c.what;
        EXPECT_EQ(read.selectedName, file.selectedName) << c.what;
        ASSERT_EQ(read.users.size(), c.profiles.size()) << c.what;
        for (std::size_t i = 0; i < c.profiles.size(); ++i)
        {
            EXPECT_EQ(read.users[i]->GetName(), c.profiles[i].name) << c.what;
            for (const auto& [key, value] : c.profiles[i].options)
            {
                // Every option reads back as a string, whatever type it was set with.
                EXPECT_EQ(read.users[i]->Get(key).GetType(), Value::STRING) << c.what;
                EXPECT_EQ(read.users[i]->Get(key).ToString(), value) << c.what;
            }
        }
    }
}

TEST_F(UserListTest, NumberOptionIsStoredAsItsText)
{
    // The added user is selected, so Set acts on Ann. After the Save the file holds stamp 3.
    List().AddUser(NewUser("Ann"));
    List().GetSelectedUser()->Set("tokens", Value(15u));
    List().Save();
    EXPECT_EQ(FileOnDisk(), FileBytes(3, {{"Ann", {{"tokens", "15"}}}}, "Ann"));

    // Dropping the list makes the next List() read the file back. The number returns as text,
    // which AsUInt32 still converts to 15.
    game::UserList::Destroy();
    const Value tokens = List().GetSelectedUser()->Get("tokens");
    EXPECT_EQ(tokens.GetType(), Value::STRING);
    EXPECT_EQ(tokens.AsUInt32(), 15u);
}

TEST_F(UserListTest, WithoutFileNothingIsWrittenUntilTheFirstChange)
{
    // Without a file the list starts empty, and loading alone creates no file.
    EXPECT_TRUE(List().GetNames().empty());
    EXPECT_FALSE(List().GetSelectedUser());
    EXPECT_FALSE(std::filesystem::exists(Path()));

    List().AddUser(NewUser("Ann"));
    // Adding the first user also selects it, and the first write carries stamp 2.
    EXPECT_EQ(FileOnDisk(), FileBytes(2, {{"Ann", {}}}, "Ann"));
    EXPECT_EQ(SelectedName(), "Ann");
}

TEST_F(UserListTest, NewerFileIsReadAndRewrittenWithTheNextStamp)
{
    const struct
    {
        const char* storedSelection;
        const char* selected;
    } cases[] = {
        {"B", "B"},
        {"nobody", "(none)"},
    };
    for (const auto& c : cases)
    {
        game::UserList::Destroy();
        // Stamp 5 is above the fresh list's own, so the file is read and then written back at 6.
        PutFile(FileBytes(5, {{"A", {{"tokens", "4"}}}, {"B", {}}}, c.storedSelection));
        EXPECT_EQ(List().GetNames(), (Strings{"A", "B"}));
        EXPECT_EQ(SelectedName(), c.selected);
        EXPECT_EQ(List().FindUser("A")->Get("tokens").ToString(), "4");
        // A stored selection that names no profile leaves nothing selected. The rewritten file
        // still names the first profile, A.
        const char* rewrittenSelection = c.selected == std::string("B") ? "B" : "A";
        EXPECT_EQ(FileOnDisk(),
                  FileBytes(6, {{"A", {{"tokens", "4"}}}, {"B", {}}}, rewrittenSelection));
    }
    // A selection that matches no profile is not logged as damage.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(UserListTest, StampDecidesBetweenReadingAndWriting)
{
    // Stamp 0 equals a fresh list's stamp, so the file is ignored and the list stays empty.
    PutFile(FileBytes(0, {{"Old", {}}}, "Old"));
    EXPECT_TRUE(List().GetNames().empty()) << "a file of stamp 0 is not read";
    CountingObserver observer;
    List().GetObservers().Add(&observer);

    List().Sync();
    EXPECT_EQ(observer.changes, 0) << "equal stamps do nothing";

    // The add reports two changes, and the file gets stamp 2, one step per change.
    List().AddUser(NewUser("Ann"));
    EXPECT_EQ(FileOnDisk(), FileBytes(2, {{"Ann", {}}}, "Ann"));
    EXPECT_EQ(observer.changes, 2);

    // Stamp 1 is below the list's 2, so Sync overwrites the file with the list.
    PutFile(FileBytes(1, {{"Stale", {}}}, "Stale"));
    List().Sync();
    EXPECT_EQ(FileOnDisk(), FileBytes(2, {{"Ann", {}}}, "Ann")) << "an older file is rewritten";

    // Stamp 9 wins. The list takes the file's profiles and selection and writes them back at 10.
    // That adds three changes, for 5 in all.
    PutFile(FileBytes(9, {{"Ann", {}}, {"Bob", {}}}, "Bob"));
    List().Sync();
    EXPECT_EQ(List().GetNames(), (Strings{"Ann", "Bob"})) << "a newer file replaces the list";
    EXPECT_EQ(SelectedName(), "Bob");
    EXPECT_EQ(FileOnDisk(), FileBytes(10, {{"Ann", {}}, {"Bob", {}}}, "Bob"));
    EXPECT_EQ(observer.changes, 5);
    List().GetObservers().Remove(&observer);
}

TEST_F(UserListTest, AddSelectAndDeleteWriteOnlyWhenSomethingChanges)
{
    CountingObserver observer;
    List().GetObservers().Add(&observer);
    // Each add reports two changes and selects the new profile, so after two adds both the stamp
    // and the count are 4.
    List().AddUser(NewUser("Ann"));
    List().AddUser(NewUser("ann"));
    EXPECT_EQ(List().GetNames(), (Strings{"Ann", "ann"})) << "case matters";
    EXPECT_EQ(SelectedName(), "ann");
    EXPECT_EQ(observer.changes, 4);

    // Re-adding an existing name, or selecting the profile already selected, reports nothing and
    // leaves the file at stamp 4.
    List().AddUser(NewUser("Ann"));
    List().SelectUser("ann");
    EXPECT_EQ(observer.changes, 4) << "an existing name or the selected one changes nothing";
    EXPECT_EQ(FileOnDisk(), FileBytes(4, {{"Ann", {}}, {"ann", {}}}, "ann"));

    // An unknown name leaves the selection as it was.
    List().SelectUser("nobody");
    EXPECT_EQ(SelectedName(), "ann");
    List().SelectUser("Ann");
    EXPECT_EQ(SelectedName(), "Ann");
    EXPECT_EQ(FileOnDisk(), FileBytes(6, {{"Ann", {}}, {"ann", {}}}, "Ann"));

    // The file ends at stamp 11, equal to the observer count, with no profiles and no selected
    // name.
    List().AddUser(NewUser("Cy"));
    List().DeleteUser("ann");
    EXPECT_EQ(SelectedName(), "Cy") << "deleting another profile keeps the selection";
    List().DeleteUser("Cy");
    EXPECT_EQ(SelectedName(), "Ann") << "deleting the selected one selects the first";
    List().DeleteUser("Ann");
    EXPECT_FALSE(List().GetSelectedUser());
    EXPECT_EQ(FileOnDisk(), FileBytes(11, {}, nullptr));
    EXPECT_EQ(observer.changes, 11);
    List().GetObservers().Remove(&observer);
}

TEST_F(UserListTest, SelectionOutlivesItsDeletion)
{
    // The pointer taken before the delete still holds the user, so a caller may keep a selection
    // past its removal.
    List().AddUser(NewUser("Ann"));
    const core::ptr<game::User> kept = List().GetSelectedUser();
    List().DeleteUser("Ann");
    EXPECT_EQ(kept->GetName(), "Ann");
}

TEST_F(UserListTest, FileOfNoProfileLoadsEmptyWithoutSelection)
{
    // A file with no profiles and no selected name counts as whole. It is read without a log line
    // and rewritten at stamp 4.
    PutFile(FileBytes(3, {}, nullptr));
    EXPECT_TRUE(List().GetNames().empty());
    EXPECT_FALSE(List().GetSelectedUser());
    EXPECT_EQ(FileOnDisk(), FileBytes(4, {}, nullptr));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(UserListTest, DamagedFileIsKeptAsideAndItsWholeProfilesRead)
{
    const Bytes whole = FileBytes(5, {{"Ann", {{"tokens", "12"}}}, {"Bob", {}}}, "Bob");
    // Each cut lands in the field its case name gives, counted on the bytes of whole.
    const auto cut = [&](std::size_t size) { return Bytes(whole.begin(), whole.begin() + size); };
    Bytes hugeUserCount = FileBytes(5, {{"Ann", {}}}, "Ann");
    // Bytes 4 to 7 hold the user count, right after the four-byte stamp. Further down, byte 18
    // falls in Ann's option count and byte 11 in her name's length, as the case names state.
    hugeUserCount[4] = 0xFF;
    hugeUserCount[7] = 0x7F;
    Bytes negativeOptionCount = FileBytes(5, {{"Ann", {}}}, "Ann");
    negativeOptionCount[18] = 0xFF;
    Bytes hugeNameLength = FileBytes(5, {{"Ann", {}}}, "Ann");
    hugeNameLength[11] = 0x40;
    const struct
    {
        const char* what;
        Bytes bytes;
        Strings names;
    } cases[] = {
        {"cut in the second name", cut(40), {"Ann"}},
        {"cut in an option value", cut(34), {}},
        {"cut before the selected name", cut(whole.size() - 7), {"Ann", "Bob"}},
        {"cut in the user count", cut(6), {}},
        {"huge user count", hugeUserCount, {}},
        {"negative option count", negativeOptionCount, {}},
        {"huge name length", hugeNameLength, {}},
    };
    for (const auto& c : cases)
    {
        // Each case starts from scratch. The log is emptied and the earlier copy removed, so the
        // kept copy is named .damaged again rather than numbered.
        game::UserList::Destroy();
        log.Clear();
        std::filesystem::remove(Path() + ".damaged");
        PutFile(c.bytes);

        // Only profiles read whole are kept. When a count field is cut or out of range, nothing is
        // kept.
        EXPECT_EQ(List().GetNames(), c.names) << c.what;
        EXPECT_EQ(log.Lines(), (Strings{"Damaged users file: " + Path() + " : " +
                                            std::to_string(c.names.size()) + " profiles read",
                                        "Damaged users file kept as " + Path() + ".damaged"}))
            << c.what;
        // The copy holds the damaged bytes unchanged. The file at Path is replaced by a complete
        // one holding just the kept profiles.
        EXPECT_EQ(iotest::ReadFile(Path() + ".damaged"), c.bytes) << c.what;
        const Bytes onDisk = FileOnDisk();
        const core::ptr<io::BufferStream> rewritten(
            new io::BufferStream(std::string(onDisk.begin(), onDisk.end())));
        const game::UserFile file = game::UserFile::Read(rewritten);
        EXPECT_TRUE(file.complete) << c.what;
        EXPECT_EQ(file.users.size(), c.names.size()) << c.what;
    }
}

TEST_F(UserListTest, EveryDamagedFileKeepsItsOwnCopy)
{
    const Bytes whole = FileBytes(5, {{"Ann", {}}, {"Bob", {}}}, "Bob");
    // Three cuts of one file, each loaded by a fresh list.
    const Bytes damaged[] = {Bytes(whole.begin(), whole.begin() + 6),
                             Bytes(whole.begin(), whole.begin() + 20),
                             Bytes(whole.begin(), whole.begin() + 30)};
    // Earlier copies are not overwritten: the second and third take the suffixes .1 and .2.
    const std::string kept[] = {Path() + ".damaged", Path() + ".damaged.1", Path() + ".damaged.2"};
    for (const Bytes& bytes : damaged)
    {
        game::UserList::Destroy();
        PutFile(bytes);
        // Getting the instance is enough to load the file and keep a copy.
        List();
    }
    for (std::size_t i = 0; i < std::size(damaged); ++i)
    {
        EXPECT_EQ(iotest::ReadFile(kept[i]), damaged[i]) << kept[i];
    }
    EXPECT_EQ(log.Lines().back(), "Damaged users file kept as " + kept[2]);
}

TEST_F(UserListTest, HighestStampStartsCountingAgainAboveZero)
{
    // Adding one to UINT32_MAX would give 0, and a file of stamp 0 is never read. The list writes
    // 1 instead, so the file is still read after the reload below.
    PutFile(FileBytes(UINT32_MAX, {{"Ann", {}}}, "Ann"));
    EXPECT_EQ(SelectedName(), "Ann");
    EXPECT_EQ(FileOnDisk(), FileBytes(1, {{"Ann", {}}}, "Ann"));

    game::UserList::Destroy();
    EXPECT_EQ(List().GetNames(), Strings{"Ann"}) << "the rewritten file is read again";
}

TEST_F(UserListTest, FailedWriteLeavesTheOldFileWhole)
{
    List().AddUser(NewUser("Ann"));
    const Bytes old = FileOnDisk();
    {
        // Files are capped at 8 bytes while cap lives, so writing the long name fails.
        const testsupport::FileSizeCap cap(8);
        List().AddUser(NewUser(std::string(200, 'x')));
    }
    // The earlier file is left as it was, and no .tmp file remains.
    EXPECT_EQ(FileOnDisk(), old);
    EXPECT_FALSE(std::filesystem::exists(Path() + ".tmp"));

    // The failed add still counted its two changes. 2, plus 2 for the long name, plus 1 for Save,
    // makes 5, and Save writes the whole list.
    List().Save();
    EXPECT_EQ(List().ReadStamp(), 5u) << "the next change writes everything";
}

TEST_F(UserListTest, FunctorsActOnTheNameInTheContext)
{
    // The functors read the profile name from the context entry "$", so call sets that entry
    // before creating and calling each functor.
    game::UserList::RegisterFunctors();
    const auto call = [](const std::string& functor, const Value& name)
    {
        core::Context::Instance()->Set("$", name);
        core::FunctorRegistry::Instance()->Create(functor)->Call();
    };
    call("add_user", Value(std::string("Ann")));
    call("add_user", Value(std::string("Bob")));
    call("sel_user", Value(std::string("Ann")));
    EXPECT_EQ(SelectedName(), "Ann");
    call("del_user", Value(std::string("Bob")));
    EXPECT_EQ(List().GetNames(), Strings{"Ann"});

    const std::uint32_t stamp = List().ReadStamp();
    // An empty string and an empty Value are both tried on each of the three functors; the
    // unchanged stamp shows none of them acted.
    for (const char* functor : {"add_user", "del_user", "sel_user"})
    {
        call(functor, Value(std::string()));
        call(functor, Value());
    }
    EXPECT_EQ(List().ReadStamp(), stamp) << "an empty name does nothing";
}

} // namespace
