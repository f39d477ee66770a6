// The atomic write: the file is always the old or the new one, and a write never harms what the
// user set up around it (links, permissions, a read-only mark, a lock another save holds).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#ifndef _WIN32
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#endif

#include "core/AtomicFile.h"
#include "core/AtomicFileWriter.h"
#include "core/PlatformFiles.h"
#include "core/Utf8Path.h"

namespace daz {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("daz_atomic_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    int Entries() const { return Entries(dir_); }
    static int Entries(const fs::path& folder) {
        int entries = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder))
            ++entries;
        return entries;
    }
    static void Put(const fs::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    static std::string Read(const fs::path& file) { return ReadFileBytes(file).value_or("?"); }
    fs::path dir_;
};

TEST_F(AtomicFileTest, ReplacesWholeFileAndLeavesNoTemporary) {
    const fs::path file = dir_ / "DAZ.DAT";
    ASSERT_TRUE(WriteFileAtomically(file, "first version, longer"));
    ASSERT_TRUE(WriteFileAtomically(file, "second"));
    EXPECT_EQ(ReadFileBytes(file).value(), "second");
    EXPECT_EQ(Entries(), 1);
}

TEST_F(AtomicFileTest, NamesOutsideAscii) {
    const fs::path file = dir_ / u8"Donn\u00e9es \u03a9.DAT";
    ASSERT_TRUE(WriteFileAtomically(file, "first"));
    ASSERT_TRUE(WriteFileAtomically(file, "second"));
    EXPECT_EQ(ReadFileBytes(file).value(), "second");
    EXPECT_EQ(Entries(), 1);
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(dir_ / u8"\u03a9" / "x.dat", "data", &error));
    EXPECT_NE(error.find("\xCE\xA9"), std::string::npos) << error;  // the name in UTF-8
}

// A viewer that has the file open for reading: where the system refuses to replace an open file
// (Windows) the write waits a moment for it to let go.
TEST_F(AtomicFileTest, WaitsBrieflyForAReaderToLetGo) {
    using namespace std::chrono_literals;
    const fs::path file = dir_ / "DAZ.DAT";
    ASSERT_TRUE(WriteFileAtomically(file, "old"));
    auto reader = std::make_unique<std::ifstream>(file, std::ios::binary);
    ASSERT_TRUE(*reader);
    std::thread release([&reader] {
        std::this_thread::sleep_for(100ms);
        reader.reset();
    });
    std::string error;
    EXPECT_TRUE(WriteFileAtomically(file, "new", &error)) << error;
    release.join();
    EXPECT_EQ(ReadFileBytes(file).value(), "new");
    EXPECT_EQ(Entries(), 1);
}

// A reader that never lets go: the file is replaced where the system allows it, else the write
// fails cleanly, with the old file whole and no temporary file left.
TEST_F(AtomicFileTest, ReaderThatHoldsOnGivesReplacementOrCleanFailure) {
    const fs::path file = dir_ / "DAZ.DAT";
    ASSERT_TRUE(WriteFileAtomically(file, "old"));
    std::ifstream reader(file, std::ios::binary);
    ASSERT_TRUE(reader);
    std::string error;
    const bool written = WriteFileAtomically(file, "new", &error);
    reader.close();
    EXPECT_EQ(ReadFileBytes(file).value(), written ? "new" : "old");
    if (!written) {
        EXPECT_NE(error.find("DAZ.DAT"), std::string::npos) << error;
    }
    EXPECT_EQ(Entries(), 1);
}

TEST_F(AtomicFileTest, FailureLeavesTargetAndSaysWhy) {
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(dir_ / "no such folder" / "x.dat", "data", &error));
    EXPECT_NE(error.find("no such folder"), std::string::npos);
    EXPECT_FALSE(ReadFileBytes(dir_ / "missing.dat", &error));
    EXPECT_NE(error.find("missing.dat: no such file"), std::string::npos);
}

// What is there but is not a file says what it is instead of "no such file".
TEST_F(AtomicFileTest, ReadingWhatIsNotAFileSaysWhatItIs) {
    std::string error;
    fs::create_directories(dir_ / "DAZ.DAT");
    EXPECT_FALSE(ReadFileBytes(dir_ / "DAZ.DAT", &error));
    EXPECT_NE(error.find("DAZ.DAT: is a folder, not a file"), std::string::npos) << error;
#ifndef _WIN32
    const fs::path pipe = dir_ / "pipe.dat";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(ReadFileBytes(pipe, &error));
    EXPECT_NE(error.find("pipe.dat: is not a regular file"), std::string::npos) << error;
#endif
}

// A file larger than the caller allows is refused, whether its size shows beforehand or (a device
// that never ends, reached through a link) it is not a file at all.
TEST_F(AtomicFileTest, ReadingStopsAtTheSizeLimit) {
    Put(dir_ / "small.rules", "1234");
    Put(dir_ / "large.rules", std::string(5000, 'x'));
    std::string error;
    EXPECT_EQ(ReadFileBytes(dir_ / "small.rules", &error, nullptr, 4).value_or("?"), "1234");
    EXPECT_FALSE(ReadFileBytes(dir_ / "large.rules", &error, nullptr, 4096));
    EXPECT_NE(error.find("large.rules: is larger than 4096 bytes"), std::string::npos) << error;
#ifndef _WIN32
    fs::create_symlink("/dev/zero", dir_ / "zero.rules");
    EXPECT_FALSE(ReadFileBytes(dir_ / "zero.rules", &error, nullptr, 4096));
    EXPECT_NE(error.find("zero.rules: is not a regular file"), std::string::npos) << error;
#endif
}

// Where a killed write left its temporary file, the next write of the same file removes it; the
// names tell them apart from anything else in the folder.
TEST_F(AtomicFileTest, LeftoversOfKilledWritesGoAtTheNextWrite) {
    const struct {
        const char* name;
        bool leftover;
    } entries[] = {
        {"DAZ.DAT.tmp-0123456789abcdef", true},
        {"DAZ.DAT.tmp123456789", true},  // as earlier versions named them
        {"DAZ.DAT.tmp7", true},
        {"DAZ.DAT.tmp-notes.txt", false},
        {"DAZ.DAT.tmp-0123456789abcdef0", false},
        {"DAZ.DAT.tmp", false},
        {"DAZ.DAT.bak", false},
        {"USER.DAT.tmp-0123456789abcdef", false},  // another file's
    };
    for (const auto& e : entries)
        Put(dir_ / e.name, "x");
    ASSERT_TRUE(WriteFileAtomically(dir_ / "DAZ.DAT", "new"));
    for (const auto& e : entries)
        EXPECT_EQ(fs::exists(dir_ / e.name), !e.leftover) << e.name;
}

// Something planted at the name a write tries first is never opened: a link there to one of the
// user's files, or to a file that does not exist yet. The write takes another name.
TEST_F(AtomicFileTest, NeverWritesThroughALinkAtItsTemporaryName) {
#ifdef _WIN32
    GTEST_SKIP() << "links need a privilege on Windows; CREATE_NEW refuses any name that exists";
#else
    const fs::path file = dir_ / "DAZ.DAT";
    const fs::path victim = dir_ / "victim.txt";
    Put(victim, "the user's own file");
    ASSERT_TRUE(WriteFileAtomically(file, "old"));
    static std::uint64_t lastToken;  // the write tries 1, 2, 3, ...
    lastToken = 0;
    const TokenSource previous =
        SetTemporaryTokenSource([]() -> std::uint64_t { return ++lastToken; });
    fs::create_symlink(victim, TemporaryFileFor(file, 1));
    fs::create_symlink(dir_ / "made through a link", TemporaryFileFor(file, 2));
    std::string error;
    const bool written = WriteFileAtomically(file, "new", &error);
    SetTemporaryTokenSource(previous);
    ASSERT_TRUE(written) << error;
    EXPECT_EQ(Read(victim), "the user's own file");
    EXPECT_FALSE(fs::exists(dir_ / "made through a link"));
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(Read(file), "new");
#endif
}

TEST_F(AtomicFileTest, ReadOnlyFileIsRefusedAndKept) {
    const fs::path file = dir_ / "DAZ.DAT";
    ASSERT_TRUE(WriteFileAtomically(file, "old"));
    constexpr auto kWrite =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    fs::permissions(file, kWrite, fs::perm_options::remove);
    std::string error;
    const bool written = WriteFileAtomically(file, "new", &error);
    const fs::perms after = fs::status(file).permissions();
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);  // to clean up
    EXPECT_FALSE(written);
    EXPECT_NE(error.find("DAZ.DAT: is read-only"), std::string::npos) << error;
    EXPECT_EQ(Read(file), "old");
    EXPECT_EQ(after & kWrite, fs::perms::none);
    EXPECT_EQ(Entries(), 1);
}

#ifndef _WIN32
std::string Octal(fs::perms mode) {
    std::ostringstream out;
    out << std::oct << static_cast<int>(mode);
    return out.str();
}
#endif

TEST_F(AtomicFileTest, ReplacedFileKeepsItsPermissions) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows files have no permission bits; the attributes and access list are "
                    "copied instead";
#else
    const fs::path file = dir_ / "DAZ.DAT";
    for (const auto mode : {fs::perms(0600), fs::perms(0640), fs::perms(0664), fs::perms(0755)}) {
        ASSERT_TRUE(WriteFileAtomically(file, "old"));
        fs::permissions(file, mode);
        std::string error;
        ASSERT_TRUE(WriteFileAtomically(file, "new", &error)) << error;
        EXPECT_EQ(Octal(fs::status(file).permissions()), Octal(mode));
        EXPECT_EQ(Read(file), "new");
    }
#endif
}

// A file shared through a link is updated where it lives; the link stays a link.
TEST_F(AtomicFileTest, WritesThroughLinksAndKeepsThem) {
#ifdef _WIN32
    GTEST_SKIP() << "links need a privilege on Windows";
#else
    fs::create_directories(dir_ / "shared");
    const fs::path shared = dir_ / "shared" / "DAZ.DAT";
    Put(shared, "old");
    fs::permissions(shared, fs::perms(0640));
    fs::create_symlink(fs::path("shared") / "DAZ.DAT", dir_ / "relative.DAT");
    fs::create_symlink(shared, dir_ / "absolute.DAT");
    fs::create_symlink("relative.DAT", dir_ / "chain.DAT");
    for (const char* link : {"relative.DAT", "absolute.DAT", "chain.DAT"}) {
        const std::string text = std::string("through ") + link;
        std::string error;
        ASSERT_TRUE(WriteFileAtomically(dir_ / link, text, &error)) << error;
        EXPECT_TRUE(fs::is_symlink(dir_ / link)) << link;
        EXPECT_EQ(Read(shared), text);
        EXPECT_EQ(Octal(fs::status(shared).permissions()), "640") << link;
    }
    // Nothing is left beside the links or the shared file: no temporary file, no lock file.
    EXPECT_EQ(Entries(dir_ / "shared"), 1);
    EXPECT_EQ(Entries(), 4);

    // A link to a file that does not exist yet makes that file; a loop of links is refused.
    fs::create_symlink(fs::path("shared") / "NEW.DAT", dir_ / "ahead.DAT");
    ASSERT_TRUE(WriteFileAtomically(dir_ / "ahead.DAT", "made"));
    EXPECT_EQ(Read(dir_ / "shared" / "NEW.DAT"), "made");
    fs::create_symlink("loop2", dir_ / "loop1");
    fs::create_symlink("loop1", dir_ / "loop2");
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(dir_ / "loop1", "x", &error));
    EXPECT_NE(error.find("loop1: is a link in a loop"), std::string::npos) << error;
#endif
}

// While another write of the file holds its lock, a write refuses at once and changes nothing. A
// lock file that a killed write left behind holds nothing and does not stand in the way.
TEST_F(AtomicFileTest, WriteThatFindsTheLockTakenRefuses) {
    const fs::path file = dir_ / "DAZ.DAT";
    ASSERT_TRUE(WriteFileAtomically(file, "old"));
    {
        bool busy = false;
        std::string why;
        const auto held = platform::WriteLock::Take(LockFileFor(file), &busy, &why);
        ASSERT_TRUE(held) << why;
        std::string error;
        EXPECT_FALSE(WriteFileAtomically(file, "new", &error));
        EXPECT_NE(error.find("DAZ.DAT: another program is saving it just now (it holds "
                             "DAZ.DAT.lock)"),
                  std::string::npos)
            << error;
        EXPECT_EQ(Read(file), "old");
        EXPECT_FALSE(platform::WriteLock::Take(LockFileFor(file), &busy, &why));
        EXPECT_TRUE(busy);
    }
    Put(LockFileFor(file), "");
    std::string error;
    EXPECT_TRUE(WriteFileAtomically(file, "new", &error)) << error;
    EXPECT_EQ(Read(file), "new");
    EXPECT_EQ(Entries(), 1);
}

#ifndef _WIN32
// A long write stopped by Ctrl+C, a kill or a closing terminal: the process still ends by that
// signal, and takes its temporary file and lock file with it, while the target stays as it was.
// Where the signal was ignored from the start (nohup), it stays ignored and the write goes on.
TEST_F(AtomicFileTest, InterruptedWriteEndsBySignalAndLeavesNothingBehind) {
    const fs::path file = dir_ / "catalogue.csv";
    Put(file, "old");
    const auto interruptedWrite = [&](int number, bool ignored) {
        if (ignored)
            std::signal(number, SIG_IGN);
        platform::RemoveNewFilesOnInterrupt();
        auto writer = AtomicFileWriter::Open(file, nullptr);
        if (!writer || !writer->Append("the first rows", nullptr))
            std::_Exit(2);
        std::raise(number);
        const bool committed = writer->Commit(nullptr);
        writer.reset();  // releases the lock, which _Exit would not
        std::_Exit(committed ? 0 : 3);
    };
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(number));
        EXPECT_EXIT(interruptedWrite(number, false), ::testing::KilledBySignal(number), "");
        EXPECT_EQ(Read(file), "old");
        EXPECT_EQ(Entries(), 1);
        EXPECT_EXIT(interruptedWrite(number, true), ::testing::ExitedWithCode(0), "");
        EXPECT_EQ(Read(file), "the first rows");
        EXPECT_EQ(Entries(), 1);
        Put(file, "old");
    }
}
#endif

// The write digests its bytes piece by piece as it writes them: the stamp it gives must be the
// one a read of the file gives, or the next save over it would be refused as a change.
TEST_F(AtomicFileTest, StampOfAWriteIsTheStampOfTheFileWritten) {
    const fs::path file = dir_ / "DAZ.DAT";
    Put(file, "old");
    FileStamp read;
    ASSERT_TRUE(ReadFileBytes(file, nullptr, &read));
    for (const size_t size : {size_t{0}, size_t{5}, size_t{262'144}, size_t{700'001}}) {
        std::string bytes(size, '\0');
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(i * 13 % 253);
        FileStamp written;
        std::string error;
        ASSERT_TRUE(WriteFileIfUnchanged(file, bytes, read, &written, &error)) << error;
        FileStamp reread;
        ASSERT_EQ(ReadFileBytes(file, nullptr, &reread), bytes);
        EXPECT_EQ(written, reread) << size;
        read = written;
    }
}

// The load digests the whole file at once, the save's check reads it in blocks: both must agree
// however the bytes arrive.
TEST(FileStamp, DigestDoesNotDependOnHowTheBytesArrive) {
    std::string bytes(300'000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 % 251);
    Digest pieces;
    size_t at = 0;
    for (const size_t n : {size_t{1}, size_t{65535}, size_t{65536}, size_t{3}, size_t{100'000}}) {
        pieces.Add(std::string_view(bytes).substr(at, n));
        at += n;
    }
    pieces.Add(std::string_view(bytes).substr(at));
    EXPECT_EQ(pieces.Value(), DigestOf(bytes));
    bytes[150'000] ^= 1;
    EXPECT_NE(pieces.Value(), DigestOf(bytes));
}

}  // namespace
}  // namespace daz
