/*
 * Checks the identifier that an install keeps in its device-id file, and the local calendar time.
 * A Device on a folder without an identifier makes and stores one, and later Device objects on
 * that folder read it back. Damaged contents are set aside and replaced, while a path that is no
 * regular file, or a lock held elsewhere when nothing is stored, leaves the run with an identifier
 * that is not written down. LogCapture collects the messages, so the tests cover what is reported
 * as well as what is returned.
 */
#include "engine/platform/Device.h"

#include "HeldLock.h"
#include "TempDir.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <ctime>
#include <string>

using engine::Device;
using engine::LocalDateTime;
using engine::LogCapture;
using engine::test::CountEntries;
using engine::test::ReadFile;
using engine::test::TempDir;
using engine::test::WriteFile;

namespace {

TEST(Device, MakesAnIdentifierOnceAndKeepsIt) {
    TempDir dir;
    // The test does not create this folder, so storing the identifier has to.
    const auto folder = dir / "data";
    LogCapture log;
    Device first(folder);
    const std::string id = first.UniqueIdentifier();
    EXPECT_TRUE(Device::IsValidId(id)) << id;
    // The line break belongs to the file only; the returned identifier comes without it.
    EXPECT_EQ(ReadFile(folder / "device-id"), id + "\n");

    // Each call uses a new Device, so the equal value must come from the file and not from an
    // object's memory.
    EXPECT_EQ(Device(folder).UniqueIdentifier(), id);
    EXPECT_EQ(Device(folder).UniqueIdentifier(), id);
    // The capture has run since before the first Device, so making a first identifier counts as
    // normal and is not logged either.
    EXPECT_TRUE(log.Lines().empty());
}

TEST(Device, EachInstallGetsItsOwnIdentifier) {
    TempDir a;
    TempDir b;
    EXPECT_NE(Device(a.Path()).UniqueIdentifier(), Device(b.Path()).UniqueIdentifier());
    EXPECT_NE(Device::MakeId(), Device::MakeId());
}

TEST(Device, IdentifierShape) {
    // The valid form is exactly 32 lowercase hex digits. The refused ones below each break that
    // once: capitals, 31 digits, 33 digits, a g at the end, nothing at all.
    EXPECT_TRUE(Device::IsValidId("0123456789abcdef0123456789abcdef"));
    EXPECT_FALSE(Device::IsValidId("0123456789ABCDEF0123456789abcdef"));
    EXPECT_FALSE(Device::IsValidId("0123456789abcdef0123456789abcde"));
    EXPECT_FALSE(Device::IsValidId("0123456789abcdef0123456789abcdefa"));
    EXPECT_FALSE(Device::IsValidId("0123456789abcdef0123456789abcdeg"));
    EXPECT_FALSE(Device::IsValidId(""));
}

TEST(Device, ReadsAnIdentifierWithoutTheFinalLineBreak) {
    TempDir dir;
    WriteFile(dir / "device-id", "00112233445566778899aabbccddeeff");
    EXPECT_EQ(Device(dir.Path()).UniqueIdentifier(), "00112233445566778899aabbccddeeff");
}

// The contents go into the file as they are, and the problem is the phrase expected in the middle
// of the logged error.
struct BadIdCase {
    const char* name;
    std::string contents;
    std::string problem;
};

class DeviceBadId : public ::testing::TestWithParam<BadIdCase> {};

TEST_P(DeviceBadId, IsReportedKeptAsideAndReplaced) {
    const BadIdCase& c = GetParam();
    TempDir dir;
    const auto file = dir / "device-id";
    WriteFile(file, c.contents);

    // The capture starts before the Device exists, so the error is caught whether the constructor
    // or the later call reports it.
    LogCapture log;
    Device device(dir.Path());
    const std::string id = device.UniqueIdentifier();
    EXPECT_TRUE(Device::IsValidId(id));
    // Comparing the whole list also proves that the damage is reported once and with no other
    // error.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Device identifier file " + file.string() +
                                                     " is damaged: " + c.problem +
                                                     "; making a new identifier (old file kept as " +
                                                     file.string() + ".damaged-1)"});
    EXPECT_EQ(ReadFile(dir / "device-id.damaged-1"), c.contents);

    // A second Device finds the replacement and stays silent, which shows that the new identifier
    // was stored and not just returned.
    log.Clear();
    EXPECT_EQ(Device(dir.Path()).UniqueIdentifier(), id);
    EXPECT_TRUE(log.Lines().empty());
}

// A FIFO or a folder in the identifier's place is not read (a FIFO would block the start) and
// not replaced: this run uses an identifier of its own.
TEST(Device, AnIdentifierFileThatIsNoRegularFileIsLeftAlone) {
    // Each pair holds a function that puts the obstacle in place and the words expected for it.
    // The pair type is spelled out so that both lambdas, which capture nothing, turn into the same
    // function pointer type and fit one list.
    for (const auto& [make, says] :
         {std::pair<void (*)(const std::filesystem::path&), std::string>{
              [](const std::filesystem::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
              "it is a FIFO, not a regular file"},
          std::pair<void (*)(const std::filesystem::path&), std::string>{
              [](const std::filesystem::path& f) { std::filesystem::create_directories(f); },
              "it is a folder"}}) {
        TempDir dir;
        const auto file = dir / "device-id";
        make(file);
        LogCapture log;
        Device device(dir.Path());
        EXPECT_TRUE(Device::IsValidId(device.UniqueIdentifier()));
        EXPECT_EQ(log.Errors(), std::vector<std::string>{"Device identifier file " + file.string() +
                                                         " cannot be read: " + says +
                                                         "; it is left as it is, and this run uses an "
                                                         "identifier of its own"});
        // Unlike damaged contents, the obstacle is not moved aside under a numbered name.
        EXPECT_EQ(CountEntries(dir.Path(), "device-id.damaged-"), 0);
        EXPECT_FALSE(std::filesystem::is_regular_file(file)) << "nothing was written in its place";
    }
}

// NotHex has the right length but starts with two letters that are no hex digits. In TwoIds each
// line would pass alone, so the file as a whole must hold a single identifier.
INSTANTIATE_TEST_SUITE_P(Kinds, DeviceBadId,
                         ::testing::Values(BadIdCase{"Empty", "", "it is empty"},
                                           BadIdCase{"Short", "abc\n", "it holds no 32-digit hex identifier"},
                                           BadIdCase{"NotHex", "zz112233445566778899aabbccddeeff\n",
                                                     "it holds no 32-digit hex identifier"},
                                           BadIdCase{"TwoIds",
                                                     "00112233445566778899aabbccddeeff\n"
                                                     "00112233445566778899aabbccddeeff\n",
                                                     "it holds no 32-digit hex identifier"}),
                         [](const ::testing::TestParamInfo<BadIdCase>& info) {
                             // The name becomes part of the test's name, where GoogleTest takes
                             // only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// Another process keeps the identifier's lock: a stored identifier is read as ever; without one
// the run makes its own, stores nothing and does not hang.
TEST(Device, ALockHeldByAnotherProcessNeitherHangsNorOverwrites) {
    // The lock is not let go during the test, so both times are short to keep the run from waiting
    // long.
    const engine::AtomicFile::LockWait wait{std::chrono::milliseconds(20), std::chrono::milliseconds(200)};
    TempDir dir;
    const auto file = dir / "device-id";
    // The letter c is a hex digit, so 32 of them make a valid identifier that is easy to tell from
    // a generated one.
    const std::string stored(32, 'c');
    WriteFile(file, stored + "\n");
    engine::test::HeldLock other(file);
    ASSERT_TRUE(other.Held());
    EXPECT_EQ(Device(dir.Path(), engine::AtomicFile::Durability::Unsynced, wait).UniqueIdentifier(), stored);

    // Only the identifier goes; the lock sits on a separate .lock file and stays held for the
    // second half.
    std::filesystem::remove(file);
    LogCapture log;
    const Device fresh(dir.Path(), engine::AtomicFile::Durability::Unsynced, wait);
    EXPECT_TRUE(Device::IsValidId(fresh.UniqueIdentifier()));
    EXPECT_FALSE(std::filesystem::exists(file));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("another process holds"), std::string::npos) << log.Errors()[0];
}

TEST(LocalDateTime, FormatsAsDateThenTime) {
    EXPECT_EQ((LocalDateTime{2024, 5, 1, 13, 4, 5}).ToString(), "2024-05-01 13:04:05");
    EXPECT_EQ((LocalDateTime{1999, 12, 31, 0, 0, 59}).ToString(), "1999-12-31 00:00:59");
}

TEST(LocalDateTime, FieldsAreTheCalendarOnesOfTheLocalZone) {
    const std::time_t t = 1714568645;  // a fixed moment; its local fields depend on the zone
    const LocalDateTime local = LocalDateTime::FromTime(t);
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    // A negative value makes mktime work out whether daylight saving applies on that date. A fixed
    // 0 would put the result an hour off in zones that are on summer time then.
    tm.tm_isdst = -1;
    EXPECT_EQ(std::mktime(&tm), t);
}

TEST(LocalDateTime, NowIsTheCurrentSecond) {
    TempDir dir;
    Device device(dir.Path());
    // The clock may tick over while the test runs, so it is read on both sides of the call and a
    // match with either reading counts.
    const std::time_t before = std::time(nullptr);
    const LocalDateTime now = device.LocalNow();
    const std::time_t after = std::time(nullptr);
    EXPECT_TRUE(now == LocalDateTime::FromTime(before) || now == LocalDateTime::FromTime(after))
        << now.ToString();
}

}  // namespace
