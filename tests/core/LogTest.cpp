/*
 * Tests a log that formats or passes text on to a single owned writer object, which SetWriter
 * replaces. RecordingWriter stores each message, and which Write overload received it, in a
 * Received record that outlives the writer, so deletion by the log can be observed. The Printf
 * tests pin the exact length at which formatted lines are cut and check that formatting allocates
 * nothing. The file tests check the file writer's line endings, its handling of paths that cannot
 * be opened, and that concurrent callers never interleave within a line.
 */
#include "vyr/core/Log.h"

#include "tests/support/CountingNew.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{

// Lives on the test's stack so that its contents stay readable after the log has deleted the
// writer that filled it.
struct Received
{
    std::vector<std::string> messages;
    // Runs parallel to messages: an entry is true when its message arrived through the C-string
    // overload.
    std::vector<bool> asCString;
    bool destroyed = false;
};

// Records what the log hands over; the record outlives the writer.
class RecordingWriter : public core::Log::Writer
{
public:
    explicit RecordingWriter(Received* received) : m_received(received) {}
    ~RecordingWriter() override { m_received->destroyed = true; }

    void Write(const std::string& message) override
    {
        m_received->messages.push_back(message);
        m_received->asCString.push_back(false);
    }
    void Write(const char* message) override
    {
        m_received->messages.push_back(message);
        m_received->asCString.push_back(true);
    }

private:
    Received* m_received;
};

class LogFileTest : public testing::Test
{
protected:
    // Stops every fixture test early if the temporary folder is missing, since PathOf would
    // otherwise build paths relative to the working directory.
    void SetUp() override { ASSERT_FALSE(m_folder.Path().empty()); }

    std::string PathOf(const char* name) const { return (m_folder.Path() / name).string(); }

    static std::string Contents(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        // Reads in binary mode so that carriage returns are compared exactly as written.
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    testsupport::TempFolder m_folder;
};

TEST(Log, MessagesWithoutAWriterAreDroppedAndNotReplayed)
{
    Received received;
    core::Log log;
    log.Printf("lost %d", 1);
    log.Write("lost too");

    // Messages sent before a writer was set are not queued, so only "kept" reaches it.
    log.SetWriter(new RecordingWriter(&received));
    log.Write("kept");
    EXPECT_EQ(received.messages, std::vector<std::string>{"kept"});
}

TEST(Log, PrintfFormatsAndWritePassesTextUnchanged)
{
    Received received;
    core::Log log;
    log.SetWriter(new RecordingWriter(&received));

    log.Printf("%s loaded in %d ms (%.1f%%)", "data/gui/main.xml", 12, 99.5);
    log.Write("100% of %s done");
    log.Printf("plain");

    const std::vector<std::string> expected = {"data/gui/main.xml loaded in 12 ms (99.5%)",
                                               "100% of %s done", "plain"};
    EXPECT_EQ(received.messages, expected);
    // Printf results reach the writer as C strings, while Write passes its text on as a
    // std::string even when given a literal, and leaves percent signs untouched.
    EXPECT_EQ(received.asCString, (std::vector<bool>{true, false, true}));
}

TEST(Log, LongFormattedMessageIsCutToFormatLengthPlus2047)
{
    Received received;
    core::Log log;
    log.SetWriter(new RecordingWriter(&received));

    const std::string argument(5000, 'x');
    log.Printf("%s", argument.c_str());
    log.Printf("ab%s", argument.c_str());
    ASSERT_EQ(received.messages.size(), 2u);
    // With the two-character format "%s" the limit is 2 + 2047 = 2049 characters; "ab%s" has four
    // format characters, so its line is 4 + 2047 = 2051, which is "ab" plus 2049 x's.
    EXPECT_EQ(received.messages[0], std::string(2049, 'x'));
    EXPECT_EQ(received.messages[1], "ab" + std::string(2049, 'x'));

    log.Write(argument);
    EXPECT_EQ(received.messages.back(), argument) << "plain text is never cut";
}

TEST(Log, LongFormatsKeepTheirWholeAllowance)
{
    struct Case
    {
        std::size_t formatText; // characters of the format besides "%s"
        std::size_t argument;
        std::size_t line;
    };
    // Formats over 2048 characters keep lines longer than the 4095 that are
    // formatted without the heap.
    const Case cases[] = {
        {2100, 1995, 4095}, {2100, 1996, 4096}, {2100, 2049, 4149},
        {2100, 3000, 4149}, {3000, 5000, 5049}, {0, 4000, 2049},
    };
    // Each line is the shorter of the full text and format length plus 2047. With 2100 format
    // characters the allowance is 2102 + 2047 = 4149, so 2100 + 1995 = 4095 comes through whole
    // and 2100 + 3000 is cut to 4149.
    for (const Case& c : cases)
    {
        Received received;
        core::Log log;
        log.SetWriter(new RecordingWriter(&received));
        const std::string format = std::string(c.formatText, 'f') + "%s";
        const std::string argument(c.argument, 'x');
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        // The format is built at run time, so the warning about a non-literal format is silenced
        // only around this call.
        log.Printf(format.c_str(), argument.c_str());
#pragma GCC diagnostic pop
        ASSERT_EQ(received.messages.size(), 1u);
        const std::string expected = (std::string(c.formatText, 'f') + argument).substr(0, c.line);
        EXPECT_EQ(received.messages[0], expected)
            << c.formatText << " + " << c.argument << " characters";
    }
}

// Keeps the last line in storage reserved beforehand.
class LastLineWriter : public core::Log::Writer
{
public:
    // Reserving ahead lets assign copy each line without allocating, so the count in the test
    // reflects the log alone.
    LastLineWriter() { line.reserve(8192); }
    void Write(const std::string& message) override { line.assign(message); }
    void Write(const char* message) override { line.assign(message); }

    std::string line;
};

TEST(Log, PrintfAllocatesNothing)
{
    core::Log log;
    auto* writer = new LastLineWriter;
    log.SetWriter(writer);
    const std::string argument(5000, 'x');

    // Created after the writer and the long argument, so the count covers only the two Printf
    // calls and the writer's assigns.
    const testsupport::AllocationCounter counter;
    log.Printf("%s loaded in %d ms", "data/gui/main.xml", 12);
    EXPECT_EQ(writer->line, "data/gui/main.xml loaded in 12 ms");
    log.Printf("ab%s", argument.c_str());
    EXPECT_EQ(counter.Count(), 0u);
    // The 5000-character argument is cut to the same length here as on the recording path.
    EXPECT_EQ(writer->line, "ab" + std::string(2049, 'x'));
}

TEST(Log, SetWriterDeletesThePreviousWriter)
{
    Received first;
    Received second;
    core::Log log;
    log.SetWriter(new RecordingWriter(&first));
    log.SetWriter(new RecordingWriter(&second));
    EXPECT_TRUE(first.destroyed);
    EXPECT_FALSE(second.destroyed);

    // A null writer deletes the current one and leaves the log with nowhere to send messages.
    log.SetWriter(nullptr);
    EXPECT_TRUE(second.destroyed);
    log.Write("nowhere");
    EXPECT_TRUE(second.messages.empty());

    Received last;
    {
        // Destroying a log deletes the writer it owns.
        core::Log scoped;
        scoped.SetWriter(new RecordingWriter(&last));
    }
    EXPECT_TRUE(last.destroyed) << "the log deletes its writer";
}

TEST_F(LogFileTest, EachMessageIsOneLineEndedByCarriageReturnLineFeed)
{
    const std::string path = PathOf("log.txt");
    {
        // This old text must be gone afterwards, showing that the file writer truncates the file
        // instead of appending.
        std::ofstream(path) << "old contents";
    }
    core::Log log;
    log.SetWriter(new core::Log::FileWriter(path));
    log.Write("");
    log.Write("two\nparts");
    log.Printf("%d%%", 50);
    // Each message gets "\r\n" appended, even an empty one, while a "\n" inside a message is kept
    // as it is. The file is read while the writer still exists, so each line must already be on
    // disk.
    EXPECT_EQ(Contents(path), "\r\ntwo\nparts\r\n50%\r\n") << "each line is in the file at once";

    log.SetWriter(nullptr);
    EXPECT_EQ(Contents(path), "\r\ntwo\nparts\r\n50%\r\n");
}

TEST_F(LogFileTest, FileThatCannotBeOpenedDropsEveryMessage)
{
    core::Log log;
    // The folder "missing" does not exist, so opening fails and both messages are discarded.
    log.SetWriter(new core::Log::FileWriter(PathOf("missing/log.txt")));
    log.Write("dropped");
    log.Printf("%s", "dropped");

    // Created after the first failing writer, so only the complaint about the empty name is
    // captured.
    const testsupport::LogCapture processLog;
    log.SetWriter(new core::Log::FileWriter(""));
    log.Write("dropped");
    // The writer does not create missing folders.
    EXPECT_FALSE(std::filesystem::exists(PathOf("missing")));
    EXPECT_EQ(processLog.Lines(), std::vector<std::string>{"Empty filename was given!"});
}

TEST_F(LogFileTest, LinesFromSeveralThreadsStayWhole)
{
    const std::string path = PathOf("threads.txt");
    core::Log log;
    log.SetWriter(new core::Log::FileWriter(path));

    constexpr int threadCount = 8;
    constexpr int linesPerThread = 300;
    const std::string padding(200, '.');
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
    {
        // Even-numbered threads go through Printf and odd-numbered ones through Write, so both
        // paths contend for the same file.
        threads.emplace_back(
            [&, t]
            {
                for (int i = 0; i < linesPerThread; ++i)
                {
                    if (t % 2 == 0)
                    {
                        log.Printf("thread %d line %d %s", t, i, padding.c_str());
                    }
                    else
                    {
                        log.Write("thread " + std::to_string(t) + " line " + std::to_string(i) +
                                  " " + padding);
                    }
                }
            });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }

    const std::string contents = Contents(path);
    std::set<std::string> expected;
    for (int t = 0; t < threadCount; ++t)
    {
        for (int i = 0; i < linesPerThread; ++i)
        {
            expected.insert("thread " + std::to_string(t) + " line " + std::to_string(i) + " " +
                            padding);
        }
    }
    std::set<std::string> found;
    std::size_t start = 0;
    // Splits on "\r\n"; a line torn apart by another thread's write would not match any expected
    // line.
    for (std::size_t end; (end = contents.find("\r\n", start)) != std::string::npos;
         start = end + 2)
    {
        const std::string line = contents.substr(start, end - start);
        EXPECT_TRUE(expected.count(line)) << "broken line: " << line;
        found.insert(line);
    }
    // start reaches the end only if the file's last bytes are "\r\n", so no partial line trails.
    EXPECT_EQ(start, contents.size()) << "the file ends with a whole line";
    // Since every line found was expected, equal set sizes mean all 8 × 300 = 2400 distinct lines
    // arrived.
    EXPECT_EQ(found.size(), expected.size());
}

TEST(LogConsoleWriter, EndsEachMessageWithOneNewline)
{
    // The console writer appends "\n" for both overloads, where the file writer appends "\r\n".
    core::Log::ConsoleWriter writer;
    testing::internal::CaptureStdout();
    writer.Write(std::string("first"));
    writer.Write("second");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "first\nsecond\n");
}

} // namespace
