/*
 * Exercises a store of integer values that lives in prefs.txt inside the folder given to its
 * constructor. Tests typically change values through one Preferences object, or lay down a file by
 * hand, then build another object on the same folder to see what a later start would read. A hook
 * that runs between writing the temporary file and the rename lets them break off a save or hold
 * it open. Damaged files are copied aside and replaced by their readable lines, while unreadable
 * or locked ones stay untouched and the values live in memory. Log captures are created before the
 * step they watch, because the messages are part of what is checked.
 */
#include "engine/platform/Preferences.h"

#include "HeldLock.h"
#include "TempDir.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <map>
#include <ostream>
#include <string>
#include <vector>

using engine::AtomicFile;
using engine::LogCapture;
using engine::Preferences;
using engine::test::CountEntries;
using engine::test::HeldLock;
using engine::test::ReadFile;
using engine::test::TempDir;
using engine::test::WriteFile;

namespace {

TEST(Preferences, RoundTripsValuesThroughTheFile) {
    TempDir dir;
    {
        // The inner scope destroys this object before the next one loads, so the values below can
        // come only from the file.
        Preferences prefs(dir.Path());
        prefs.SetInt("SV_Level", 3);
        prefs.SetInt("SV_Gold", -25);
        prefs.SetInt("min", INT32_MIN);
        prefs.SetInt("max", INT32_MAX);
        // The second set must replace the first line rather than add another: a repeated key
        // counts as damage on load, and the empty log below would then fail.
        prefs.SetInt("SV_Level", 4);
        prefs.SetInt("名字 with spaces", 7);
    }
    LogCapture log;
    Preferences again(dir.Path());
    EXPECT_EQ(again.GetInt("SV_Level"), 4);
    EXPECT_EQ(again.GetInt("SV_Gold"), -25);
    EXPECT_EQ(again.GetInt("min"), INT32_MIN);
    EXPECT_EQ(again.GetInt("max"), INT32_MAX);
    EXPECT_EQ(again.GetInt("名字 with spaces"), 7);
    EXPECT_TRUE(log.Lines().empty());

    const std::string text = ReadFile(dir / "prefs.txt");
    // The leading newline pins the entry to the start of a line. It also means that neither of
    // these two entries may be the first line of the file.
    EXPECT_NE(text.find("\nSV_Level=4\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nSV_Gold=-25\n"), std::string::npos) << text;
}

TEST(Preferences, MissingKeysGiveTheDefault) {
    TempDir dir;
    Preferences prefs(dir.Path());
    EXPECT_FALSE(prefs.HasKey("SV_Level"));
    EXPECT_EQ(prefs.GetInt("SV_Level"), 0);
    EXPECT_EQ(prefs.GetInt("SV_Level", 1), 1);
    // A stored 0 differs from a missing key: HasKey turns true and the caller's default of 1 is no
    // longer used.
    prefs.SetInt("SV_Level", 0);
    EXPECT_TRUE(prefs.HasKey("SV_Level"));
    EXPECT_EQ(prefs.GetInt("SV_Level", 1), 0);
}

TEST(Preferences, EveryChangeIsOnDiskAtOnce) {
    TempDir dir;
    Preferences writer(dir.Path());
    writer.SetInt("a", 1);
    writer.SetInt("b", 2);
    // The writer is still alive here, so the value cannot have reached the disk through its
    // destructor.
    EXPECT_EQ(Preferences(dir.Path()).GetInt("a"), 1);

    writer.DeleteKey("a");
    Preferences afterDelete(dir.Path());
    EXPECT_FALSE(afterDelete.HasKey("a"));
    EXPECT_EQ(afterDelete.GetInt("b"), 2);

    // Clearing everything leaves a file without keys rather than removing it, as the last check
    // shows.
    writer.DeleteAll();
    Preferences afterDeleteAll(dir.Path());
    EXPECT_FALSE(afterDeleteAll.HasKey("b"));
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.txt"));
}

// A throwaway folder takes its writes without disk syncs; everything a process crash or kill
// could show is the same either way.
struct DurabilityCase {
    const char* name;
    // Handed to the constructor; the tests of this group expect the same results for each value.
    engine::AtomicFile::Durability durability;
};
void PrintTo(const DurabilityCase& c, std::ostream* os) {
    *os << c.name;
}
class PreferencesDurability : public ::testing::TestWithParam<DurabilityCase> {};

TEST_P(PreferencesDurability, CreatesAMissingDataFolderOnTheFirstWrite) {
    TempDir dir;
    // More than one level is missing. Constructing the object must not create them; the first set
    // has to create the whole chain.
    const auto nested = dir / "deep/er/inkguard";
    LogCapture log;
    Preferences prefs(nested, GetParam().durability);
    EXPECT_FALSE(std::filesystem::exists(nested));
    prefs.SetInt("SV_Level", 2);
    // The reader takes the default durability, so the file must read the same whichever way it was
    // written.
    EXPECT_EQ(Preferences(nested).GetInt("SV_Level"), 2);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_P(PreferencesDurability, AWriteInterruptedBeforeTheRenameLosesNothingSaved) {
    TempDir dir;
    {
        Preferences prefs(dir.Path(), GetParam().durability);
        prefs.SetInt("SV_Level", 5);
        prefs.SetInt("SV_Gold", 100);

        // The process "dies" after writing the temporary file, before the rename.
        prefs.SetBeforeRenameHook([](const std::filesystem::path& temp) {
            // By the time the hook runs the temporary file already holds the complete new text,
            // while prefs.txt still has the old one.
            EXPECT_NE(ReadFile(temp).find("SV_Level=6\n"), std::string::npos);
            // Returning false gives up the save before the rename and leaves the temporary file
            // lying there, as a killed process would.
            return false;
        });
        LogCapture log;
        prefs.SetInt("SV_Level", 6);
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find("Preferences not saved to " + (dir / "prefs.txt").string()),
                  std::string::npos)
            << log.Errors()[0];
        // The leftover has to exist at this point, or the sweep checked after the restart would
        // prove nothing.
        EXPECT_EQ(CountEntries(dir.Path(), "prefs.txt.tmp-"), 1);
    }

    LogCapture log;
    Preferences restarted(dir.Path(), GetParam().durability);
    // The 6 reached only memory and the temporary file, so the restart finds the 5 of the last
    // completed save.
    EXPECT_EQ(restarted.GetInt("SV_Level"), 5);
    EXPECT_EQ(restarted.GetInt("SV_Gold"), 100);
    EXPECT_TRUE(log.Lines().empty());
    // The stale temporary file is swept; later writes work normally.
    EXPECT_EQ(CountEntries(dir.Path(), "prefs.txt.tmp-"), 0);
    restarted.SetInt("SV_Level", 7);
    EXPECT_EQ(Preferences(dir.Path()).GetInt("SV_Level"), 7);
}

// Both durabilities run through the same tests, so a difference between them in what is saved or
// recovered shows up as a failure of one name only.
INSTANTIATE_TEST_SUITE_P(Durabilities, PreferencesDurability,
                         ::testing::Values(DurabilityCase{"Synced", engine::AtomicFile::Durability::Synced},
                                           DurabilityCase{"Unsynced",
                                                          engine::AtomicFile::Durability::Unsynced}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two instances on one data folder: the second starts (and sweeps leftover temporary files)
// while the first is between writing its temporary file and the rename. The first write must
// still land, and the second waits for it instead of taking its file away.
TEST(Preferences, ASecondInstanceStartingMidWriteLeavesTheWriteWhole) {
    TempDir dir;
    Preferences prefs(dir.Path());
    prefs.SetInt("SV_Gold", 1);
    // Tells three states apart: -1 before the fork, a positive id while the second instance may
    // still be running, and -2 once it has ended too early.
    pid_t child = -1;
    prefs.SetBeforeRenameHook([&](const std::filesystem::path&) {
        child = ::fork();
        // The child is a copy of the whole test process. It leaves through _exit so that no
        // destructor of the copied locals and no exit handler runs a second time.
        if (child == 0) {
            // As a process of its own would: without the descriptors (and the lock) of the first.
            ::close_range(3, ~0U, 0);
            // Loading has to block here until the parent has finished its rename. It then reads 2
            // and the child exits with 0; reading the old 1 would give exit code 3.
            Preferences second(dir.Path());  // sweeps the folder as it loads
            ::_exit(second.GetInt("SV_Gold") == 2 ? 0 : 3);
        }
        // Give a sweep that does not wait its chance to take the file.
        for (int i = 0; i < 40; ++i) {
            int status = 0;
            // WNOHANG makes this a poll that returns 0 while the child runs. Forty rounds of 5000
            // microseconds hold the save open for about 200 ms; a child that ends within them did
            // not wait for the lock.
            if (::waitpid(child, &status, WNOHANG) == child) {
                child = -2;  // it finished while the write was still in progress
                break;
            }
            ::usleep(5000);
        }
        // Lets the rename go ahead, after which the waiting child can get the lock.
        return true;
    });
    LogCapture log;
    prefs.SetInt("SV_Gold", 2);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    // Must come before waitpid, for which a negative id means something else: -1 would wait for
    // any child and -2 for a process group.
    ASSERT_GT(child, 0) << "the second instance did not wait for the write in progress";
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the second instance read the finished write";
    EXPECT_EQ(Preferences(dir.Path()).GetInt("SV_Gold"), 2);
}

TEST(Preferences, SaveRetriesAWriteThatFailed) {
    TempDir dir;
    Preferences prefs(dir.Path());
    prefs.SetInt("SV_Gold", 10);
    // This hook stays in place for the set and for the Save below, so the retry fails as well and
    // has to report it.
    prefs.SetBeforeRenameHook([](const std::filesystem::path&) { return false; });
    {
        LogCapture log;
        prefs.SetInt("SV_Gold", 20);
        EXPECT_FALSE(prefs.Save());
    }
    EXPECT_EQ(prefs.GetInt("SV_Gold"), 20);  // memory keeps the newer value
    // A fresh object sees the old 10: the failed write did not touch the file.
    EXPECT_EQ(Preferences(dir.Path()).GetInt("SV_Gold"), 10);

    // An empty function takes the hook away, and Save then writes the 20 still pending in memory
    // without another set.
    prefs.SetBeforeRenameHook({});
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(Preferences(dir.Path()).GetInt("SV_Gold"), 20);
}

// After the failed write memory already holds 20. Skipping a set because the value is unchanged
// would be wrong here, as the file has never received it; the second set must still write.
TEST(Preferences, SettingTheSameValueAfterAFailedWriteStillWrites) {
    TempDir dir;
    Preferences prefs(dir.Path());
    prefs.SetBeforeRenameHook([](const std::filesystem::path&) { return false; });
    {
        LogCapture log;
        prefs.SetInt("SV_Gold", 20);
    }
    prefs.SetBeforeRenameHook({});
    prefs.SetInt("SV_Gold", 20);
    EXPECT_EQ(Preferences(dir.Path()).GetInt("SV_Gold"), 20);
}

// One damaged file and what its load must say and keep. The problem text starts with a space or
// stands directly after "is damaged", so it carries its own separator.
struct DamageCase {
    const char* name;
    std::string contents;
    std::string problem;                  // the part of the error line after "is damaged"
    std::map<std::string, int32_t> kept;  // what the lines that read still hold
};

void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class PreferencesDamage : public ::testing::TestWithParam<DamageCase> {};

// Follows one damaged file through its life: the load reports it and keeps the good lines, a later
// set saves normally, the original bytes survive in the numbered copy, and a restart finds nothing
// wrong.
TEST_P(PreferencesDamage, IsReportedOnceKeepsTheReadableLinesAndIsKeptAside) {
    const DamageCase& c = GetParam();
    TempDir dir;
    const auto file = dir / "prefs.txt";
    WriteFile(file, c.contents);

    LogCapture log;
    Preferences prefs(dir.Path());
    // The end of the message depends on whether any line survived, so it is derived from the kept
    // values.
    const std::string tail =
        c.kept.empty() ? "; no line could be read" : "; keeping the values of the lines that read";
    // Comparing the whole list demands exactly one error, even for a file with several bad lines.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Preferences file " + file.string() + " is damaged" +
                                                     c.problem + tail});
    EXPECT_EQ(prefs.GetLoadOutcome(), Preferences::LoadOutcome::Damaged);
    EXPECT_EQ(prefs.LoadProblem(), log.Errors().front());
    // Checks absence as well as presence: a key whose line was damaged must be missing, not
    // present with 0.
    for (const char* key : {"SV_Level", "SV_Gold", "SV_heroId"}) {
        auto it = c.kept.find(key);
        EXPECT_EQ(prefs.HasKey(key), it != c.kept.end()) << key;
        if (it != c.kept.end()) {
            EXPECT_EQ(prefs.GetInt(key), it->second) << key;
        }
    }

    // Saving after a damaged load must neither repeat the error nor make a second copy, which the
    // counts below check.
    prefs.SetInt("SV_heroId", 1002);
    EXPECT_EQ(log.Errors().size(), 1u);
    const auto aside = dir / "prefs.txt.damaged-1";
    EXPECT_TRUE(log.Contains("Kept the damaged preferences file as " + aside.string()));
    EXPECT_EQ(ReadFile(aside), c.contents);  // byte for byte
    EXPECT_EQ(CountEntries(dir.Path(), "prefs.txt.damaged-"), 1);

    log.Clear();
    Preferences restarted(dir.Path());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(restarted.GetLoadOutcome(), Preferences::LoadOutcome::Clean);
    EXPECT_EQ(restarted.GetInt("SV_heroId"), 1002);
    // SV_heroId was overwritten with 1002 above, so its loaded value no longer applies. The
    // default of -1 makes a lost key stand out, since no case keeps that value.
    for (const auto& [key, value] : c.kept)
        if (key != "SV_heroId") {
            EXPECT_EQ(restarted.GetInt(key, -1), value) << key;
        }
}

// TooLarge is one above INT32_MAX, and HugeNumber does not fit 64 bits either, yet both are told
// as out of range. For a repeated key the first value stays: 3, not 4. Binary needs its explicit
// length, 11 bytes of text line plus 4, or the string would end at the NUL. Truncated shows that a
// last line without a newline is still examined. In SeveralLines the bad lines are 1, 3 and 4: the
// first is named and the others are counted as 2 more.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PreferencesDamage,
    ::testing::Values(
        DamageCase{
            "NoEquals", "SV_Level=3\nSV_Gold 40\n", " at line 2: expected key=value", {{"SV_Level", 3}}},
        DamageCase{"EmptyKey", "=3\n", " at line 1: the key is empty", {}},
        DamageCase{"NotANumber",
                   "SV_Level=three\nSV_Gold=5\n",
                   " at line 1: the value \"three\" is not an integer",
                   {{"SV_Gold", 5}}},
        DamageCase{"EmptyValue", "SV_Level=\n", " at line 1: the value \"\" is not an integer", {}},
        DamageCase{"Fraction", "SV_Gold=1.5\n", " at line 1: the value \"1.5\" is not an integer", {}},
        DamageCase{
            "TooLarge", "SV_Gold=2147483648\n", " at line 1: the value 2147483648 is out of range", {}},
        DamageCase{"HugeNumber",
                   "SV_Gold=99999999999999999999999\n",
                   " at line 1: the value 99999999999999999999999 is out of range",
                   {}},
        DamageCase{"DuplicateKey",
                   "SV_Level=3\nSV_Level=4\n",
                   " at line 2: the key \"SV_Level\" appears twice",
                   {{"SV_Level", 3}}},
        DamageCase{"Binary",
                   std::string("SV_Level=3\n\x01\x02\0\xff", 15),
                   " at line 2: it holds a NUL byte",
                   {{"SV_Level", 3}}},
        DamageCase{"Truncated",
                   "SV_Level=3\nSV_Gold=250\nSV_Go",
                   " at line 3: expected key=value",
                   {{"SV_Level", 3}, {"SV_Gold", 250}}},
        DamageCase{"SeveralLines",
                   "x\nSV_Gold=7\ny\nz\n",
                   " at line 1: expected key=value (and 2 more damaged lines)",
                   {{"SV_Gold", 7}}}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

// The copy is made when the damage is found, not at the first save: a run that saves nothing
// still leaves it, and the next start reads a clean file (the damage is told once).
TEST(Preferences, KeepsTheDamagedCopyAtLoadAndTheNextStartIsClean) {
    TempDir dir;
    const auto file = dir / "prefs.txt";
    const std::string damaged = "SV_Level=4\nSV_Gold=oops\nSV_heroId=1002\n";
    WriteFile(file, damaged);
    {
        LogCapture log;
        Preferences prefs(dir.Path());
        EXPECT_EQ(prefs.GetLoadOutcome(), Preferences::LoadOutcome::Damaged);
        EXPECT_EQ(ReadFile(dir / "prefs.txt.damaged-1"), damaged) << "kept before anything is set";
        EXPECT_TRUE(
            log.Contains("Kept the damaged preferences file as " + (dir / "prefs.txt.damaged-1").string()));
    }
    LogCapture log;
    Preferences restarted(dir.Path());
    // The first run set nothing, so the clean file read here is what that object wrote back by
    // itself.
    EXPECT_EQ(restarted.GetLoadOutcome(), Preferences::LoadOutcome::Clean);
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(restarted.GetInt("SV_Level"), 4);
    EXPECT_EQ(restarted.GetInt("SV_heroId"), 1002);
    // The line "SV_Gold=oops" had no usable value, so its key is dropped from the rewritten file;
    // the text survives only in the copy.
    EXPECT_FALSE(restarted.HasKey("SV_Gold"));
    EXPECT_EQ(CountEntries(dir.Path(), "prefs.txt.damaged-"), 1);
}

TEST(Preferences, KeepsEveryEarlierDamagedFile) {
    TempDir dir;
    // Number 1 is already taken, so the new copy must go to 2 instead of replacing the older one.
    WriteFile(dir / "prefs.txt.damaged-1", "older");
    WriteFile(dir / "prefs.txt", "garbage");
    LogCapture log;
    Preferences prefs(dir.Path());
    prefs.SetInt("SV_Level", 1);
    EXPECT_EQ(ReadFile(dir / "prefs.txt.damaged-1"), "older");
    EXPECT_EQ(ReadFile(dir / "prefs.txt.damaged-2"), "garbage");
}

// A file the system will not read may hold a good save: it is not damaged, it is not moved,
// and nothing is written over it; the values live in memory for the run.
struct UnreadableCase {
    const char* name;
    // Puts something at the path of prefs.txt that the load cannot read, before any Preferences
    // object exists.
    void (*make)(const std::filesystem::path& file);
    // The reason as it appears in the error line; the test also uses it to recognise the
    // permission case.
    std::string why;
};

void PrintTo(const UnreadableCase& c, std::ostream* os) {
    *os << c.name;
}

class PreferencesUnreadable : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(PreferencesUnreadable, IsLeftInPlaceAndNeverWrittenOver) {
    const UnreadableCase& c = GetParam();
    // Permission bits do not stop root, so the load would succeed and the case would not arise.
    if (c.why == "Permission denied" && ::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    TempDir dir;
    const auto file = dir / "prefs.txt";
    c.make(file);

    LogCapture log;
    Preferences prefs(dir.Path());
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{"Preferences file " + file.string() + " cannot be read: " + c.why +
                                       "; it is left as it is, and nothing is saved this run"});
    EXPECT_EQ(prefs.GetLoadOutcome(), Preferences::LoadOutcome::Unreadable);
    prefs.SetInt("SV_Level", 4);
    prefs.SetInt("SV_Gold", 5);
    EXPECT_EQ(prefs.GetInt("SV_Level"), 4) << "the run goes on with its values in memory";
    // Save has to report failure although memory holds both values, because none of them reached
    // the disk.
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(log.Contains("Preferences not saved: " + file.string() +
                             " could not be read, so it is not replaced"));
    // The name given here also matches prefs.txt.lock, so a count of two leaves no room for a
    // temporary file or a damaged copy.
    EXPECT_EQ(CountEntries(dir.Path(), "prefs.txt"), 2) << "only the file itself and its lock";
    // Gives the owner access again so that the test itself can read the file it made unreadable.
    std::filesystem::permissions(file, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    // Only the permission case leaves a regular file. The folder has no text to compare, and
    // reading the FIFO would wait for a writer that never comes.
    if (std::filesystem::is_regular_file(file)) {
        EXPECT_EQ(ReadFile(file), "SV_Level=9\n");
    }
}

// Three kinds of obstacle: a folder, a FIFO and a file without permissions. The FIFO matters
// because an ordinary open for reading blocks until a writer appears, so the load has to refuse it
// without hanging.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PreferencesUnreadable,
    ::testing::Values(UnreadableCase{"Folder",
                                     [](const std::filesystem::path& f) {
                                         std::filesystem::create_directories(f / "inner");
                                     },
                                     "it is a folder"},
                      UnreadableCase{
                          "Fifo",
                          [](const std::filesystem::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
                          "it is a FIFO, not a regular file"},
                      UnreadableCase{"NoPermission",
                                     [](const std::filesystem::path& f) {
                                         WriteFile(f, "SV_Level=9\n");
                                         std::filesystem::permissions(f, std::filesystem::perms::none);
                                     },
                                     "Permission denied"}),
    [](const ::testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.name); });

TEST(Preferences, AnEmptyFileIsAnEmptySaveAndALeadingByteOrderMarkIsIgnored) {
    TempDir dir;
    // Zero bytes is a valid save with no keys: it loads as Clean and logs nothing, unlike a file
    // with unreadable lines.
    WriteFile(dir / "prefs.txt", "");
    {
        LogCapture log;
        Preferences prefs(dir.Path());
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_EQ(prefs.GetLoadOutcome(), Preferences::LoadOutcome::Clean);
        EXPECT_FALSE(prefs.HasKey("SV_Level"));
    }
    // The three bytes EF BB BF are the UTF-8 byte order mark. Left in, they would become part of
    // the first key and SV_Level would not be found.
    WriteFile(dir / "prefs.txt", "\xEF\xBB\xBFSV_Level=6\nSV_Gold=30\n");
    LogCapture log;
    Preferences prefs(dir.Path());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(prefs.GetInt("SV_Level"), 6);
    EXPECT_EQ(prefs.GetInt("SV_Gold"), 30);
}

TEST(Preferences, ReadsHandEditedFiles) {
    TempDir dir;
    // Covers what an editor may leave behind: a comment, CRLF line ends, a blank line, spaces or
    // tabs around key and value, a plus sign, and a last line without a newline. "  SV_Level = 12
    // " has to load as 12.
    WriteFile(dir / "prefs.txt",
              "# edited by hand\r\n\r\n  SV_Level = 12 \r\n\tSV_Gold=+5\r\nSV_heroId=-1001");
    LogCapture log;
    Preferences prefs(dir.Path());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(prefs.GetInt("SV_Level"), 12);
    EXPECT_EQ(prefs.GetInt("SV_Gold"), 5);
    EXPECT_EQ(prefs.GetInt("SV_heroId"), -1001);
}

TEST(Preferences, RefusesKeysThatWouldNotReadBack) {
    TempDir dir;
    Preferences prefs(dir.Path());
    // Each of these would come back different or not at all: "a=b" would split at its equals sign,
    // "#comment" would be skipped as a comment, padding would be trimmed, and a line break would
    // cut the entry in two. The length 7 keeps the part after the NUL in the key.
    for (std::string key : {std::string(""), std::string("a=b"), std::string("line\nbreak"),
                            std::string("cr\r"), std::string("#comment"), std::string(" padded"),
                            std::string("padded\t"), std::string("nul\0key", 7)}) {
        LogCapture log;
        prefs.SetInt(key, 1);
        EXPECT_FALSE(prefs.HasKey(key)) << key;
        ASSERT_EQ(log.Errors().size(), 1u) << key;
        // Searching with rfind from position 0 can match only there, so this tests that the
        // message starts with the text.
        EXPECT_EQ(log.Errors()[0].rfind("Preference key \"", 0), 0u);
    }
    // A refused key does not lead to a write at all, so the file has not been created yet.
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.txt"));
    // A hash sign or a space is harmless inside a key; only its place at the edges makes it
    // unreadable.
    prefs.SetInt("inner space # and hash", 3);
    EXPECT_EQ(Preferences(dir.Path()).GetInt("inner space # and hash"), 3);
}

// Another process keeps the lock (a second copy stopped mid-save): the start waits a moment,
// says so, then reads what is saved and goes on without saving rather than hang.
constexpr AtomicFile::LockWait kShortWait{std::chrono::milliseconds(30), std::chrono::milliseconds(250)};

// The second value of kShortWait is the deadline, 250 ms, which keeps the test quick. The load has
// to end in the Locked state with the saved values readable and saving switched off.
TEST(Preferences, ALockHeldPastTheDeadlineIsToldAndNothingIsSaved) {
    TempDir dir;
    const auto file = dir / "prefs.txt";
    WriteFile(file, "SV_Level=6\nSV_Gold=40\n");
    HeldLock other(file);
    ASSERT_TRUE(other.Held());

    LogCapture log;
    const auto start = std::chrono::steady_clock::now();
    Preferences prefs(dir.Path(), AtomicFile::Durability::Unsynced, kShortWait);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "it did not hang";
    EXPECT_EQ(prefs.GetLoadOutcome(), Preferences::LoadOutcome::Locked);
    EXPECT_TRUE(log.Contains("Waiting for " + (dir / "prefs.txt.lock").string() +
                             ": another process holds it (a second copy on the same folder?)"));
    // The notice about waiting is logged but is not an error; the one error is the text that
    // LoadProblem returns.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{prefs.LoadProblem()});
    EXPECT_NE(prefs.LoadProblem().find("nothing is saved this run"), std::string::npos)
        << prefs.LoadProblem();
    EXPECT_EQ(prefs.GetInt("SV_Level"), 6) << "what is saved is still read";

    log.Clear();
    const auto beforeSets = std::chrono::steady_clock::now();
    prefs.SetInt("SV_Gold", 90);
    prefs.SetInt("SV_Level", 7);
    // The limit of 200 ms is below the 250 ms deadline, so even one full wait across the two sets
    // would break it.
    EXPECT_LT(std::chrono::steady_clock::now() - beforeSets, std::chrono::milliseconds(200))
        << "no second wait for the same holder";
    EXPECT_EQ(prefs.GetInt("SV_Gold"), 90);
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(ReadFile(file), "SV_Level=6\nSV_Gold=40\n") << "the other copy's file is untouched";
}

TEST(Preferences, ALockLetGoWithinTheDeadlineIsWaitedFor) {
    TempDir dir;
    const auto file = dir / "prefs.txt";
    HeldLock other(file);
    ASSERT_TRUE(other.Held());
    // The lock is let go after 80 ms, well inside the 3000 ms deadline, so the load waits for it
    // and then succeeds.
    other.ReleaseAfter(std::chrono::milliseconds(80));
    const AtomicFile::LockWait wait{std::chrono::milliseconds(10), std::chrono::milliseconds(3000)};
    LogCapture log;
    Preferences prefs(dir.Path(), AtomicFile::Durability::Unsynced, wait);
    // Having waited leaves no mark: the outcome is Clean and later sets are saved, unlike after a
    // missed deadline.
    EXPECT_EQ(prefs.GetLoadOutcome(), Preferences::LoadOutcome::Clean);
    EXPECT_TRUE(log.Errors().empty());
    prefs.SetInt("SV_Gold", 5);
    EXPECT_EQ(Preferences(dir.Path()).GetInt("SV_Gold"), 5);
}

// The holder comes later, in the middle of the run: that write fails with the reason, and the
// game stops saving instead of waiting at every change.
TEST(Preferences, ALockTakenMidRunStopsTheSavingWithTheReason) {
    TempDir dir;
    const auto file = dir / "prefs.txt";
    Preferences prefs(dir.Path(), AtomicFile::Durability::Unsynced, kShortWait);
    // Saved while the lock is free, so the file holds 2 before the other holder arrives.
    prefs.SetInt("SV_Level", 2);
    // Can be taken while prefs is alive, because the object does not keep the lock between its
    // writes.
    HeldLock other(file);
    ASSERT_TRUE(other.Held());
    LogCapture log;
    prefs.SetInt("SV_Level", 3);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("another process holds " + (dir / "prefs.txt.lock").string()),
              std::string::npos)
        << log.Errors()[0];
    EXPECT_NE(log.Errors()[0].find("goes on without saving"), std::string::npos) << log.Errors()[0];
    const auto beforeSet = std::chrono::steady_clock::now();
    prefs.SetInt("SV_Level", 4);
    // The first failed set already waited out the 250 ms deadline. Finishing in under 200 ms shows
    // that this one did not try the lock for that long again.
    EXPECT_LT(std::chrono::steady_clock::now() - beforeSet, std::chrono::milliseconds(200));
    EXPECT_EQ(log.Errors().size(), 1u) << "told once";
    // The positions match when the first SV_Level entry in the file is the one with 2; with a 3 or
    // 4 saved, the longer search would find nothing.
    EXPECT_EQ(ReadFile(file).find("SV_Level=2"), ReadFile(file).find("SV_Level"));
}

}  // namespace
