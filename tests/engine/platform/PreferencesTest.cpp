#include "engine/platform/Preferences.h"

#include "TempDir.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using engine::LogCapture;
using engine::Preferences;
using platform_test::CountEntries;
using platform_test::ReadFile;
using platform_test::TempDir;
using platform_test::WriteFile;

namespace {

TEST(Preferences, RoundTripsValuesThroughTheFile) {
    TempDir dir;
    {
        Preferences prefs(dir.Path());
        prefs.SetInt("SV_Level", 3);
        prefs.SetInt("SV_Gold", -25);
        prefs.SetInt("min", INT32_MIN);
        prefs.SetInt("max", INT32_MAX);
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
    EXPECT_NE(text.find("\nSV_Level=4\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nSV_Gold=-25\n"), std::string::npos) << text;
}

TEST(Preferences, MissingKeysGiveTheDefault) {
    TempDir dir;
    Preferences prefs(dir.Path());
    EXPECT_FALSE(prefs.HasKey("SV_Level"));
    EXPECT_EQ(prefs.GetInt("SV_Level"), 0);
    EXPECT_EQ(prefs.GetInt("SV_Level", 1), 1);
    prefs.SetInt("SV_Level", 0);
    EXPECT_TRUE(prefs.HasKey("SV_Level"));
    EXPECT_EQ(prefs.GetInt("SV_Level", 1), 0);
}

TEST(Preferences, EveryChangeIsOnDiskAtOnce) {
    TempDir dir;
    Preferences writer(dir.Path());
    writer.SetInt("a", 1);
    writer.SetInt("b", 2);
    EXPECT_EQ(Preferences(dir.Path()).GetInt("a"), 1);

    writer.DeleteKey("a");
    Preferences afterDelete(dir.Path());
    EXPECT_FALSE(afterDelete.HasKey("a"));
    EXPECT_EQ(afterDelete.GetInt("b"), 2);

    writer.DeleteAll();
    Preferences afterDeleteAll(dir.Path());
    EXPECT_FALSE(afterDeleteAll.HasKey("b"));
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.txt"));
}

TEST(Preferences, CreatesAMissingDataFolderOnTheFirstWrite) {
    TempDir dir;
    const auto nested = dir / "deep/er/inkguard";
    LogCapture log;
    Preferences prefs(nested);
    EXPECT_FALSE(std::filesystem::exists(nested));
    prefs.SetInt("SV_Level", 2);
    EXPECT_EQ(Preferences(nested).GetInt("SV_Level"), 2);
    EXPECT_TRUE(log.Errors().empty());
}

TEST(Preferences, AWriteInterruptedBeforeTheRenameLosesNothingSaved) {
    TempDir dir;
    {
        Preferences prefs(dir.Path());
        prefs.SetInt("SV_Level", 5);
        prefs.SetInt("SV_Gold", 100);

        // The process "dies" after writing the temporary file, before the rename.
        prefs.SetBeforeRenameHook([](const std::filesystem::path& temp) {
            EXPECT_NE(ReadFile(temp).find("SV_Level=6\n"), std::string::npos);
            return false;
        });
        LogCapture log;
        prefs.SetInt("SV_Level", 6);
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find("Preferences not saved to " + (dir / "prefs.txt").string()),
                  std::string::npos)
            << log.Errors()[0];
        EXPECT_EQ(CountEntries(dir.Path(), "prefs.txt.tmp-"), 1);
    }

    LogCapture log;
    Preferences restarted(dir.Path());
    EXPECT_EQ(restarted.GetInt("SV_Level"), 5);
    EXPECT_EQ(restarted.GetInt("SV_Gold"), 100);
    EXPECT_TRUE(log.Lines().empty());
    // The stale temporary file is swept; later writes work normally.
    EXPECT_EQ(CountEntries(dir.Path(), "prefs.txt.tmp-"), 0);
    restarted.SetInt("SV_Level", 7);
    EXPECT_EQ(Preferences(dir.Path()).GetInt("SV_Level"), 7);
}

TEST(Preferences, SaveRetriesAWriteThatFailed) {
    TempDir dir;
    Preferences prefs(dir.Path());
    prefs.SetInt("SV_Gold", 10);
    prefs.SetBeforeRenameHook([](const std::filesystem::path&) { return false; });
    {
        LogCapture log;
        prefs.SetInt("SV_Gold", 20);
        EXPECT_FALSE(prefs.Save());
    }
    EXPECT_EQ(prefs.GetInt("SV_Gold"), 20);  // memory keeps the newer value
    EXPECT_EQ(Preferences(dir.Path()).GetInt("SV_Gold"), 10);

    prefs.SetBeforeRenameHook({});
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(Preferences(dir.Path()).GetInt("SV_Gold"), 20);
}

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

struct DamageCase {
    const char* name;
    std::string contents;
    std::string problem;  // the part of the error line after "is damaged"
};

class PreferencesDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(PreferencesDamage, IsReportedOnceReadAsEmptyAndKeptAside) {
    const DamageCase& c = GetParam();
    TempDir dir;
    const auto file = dir / "prefs.txt";
    WriteFile(file, c.contents);

    LogCapture log;
    Preferences prefs(dir.Path());
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Preferences file " + file.string() + " is damaged" +
                                                     c.problem + "; reading it as empty"});
    EXPECT_FALSE(prefs.HasKey("SV_Level"));
    EXPECT_FALSE(prefs.HasKey("SV_Gold"));
    EXPECT_EQ(prefs.GetInt("SV_Level", 1), 1);

    prefs.SetInt("SV_Level", 2);
    prefs.SetInt("SV_Gold", 9);
    EXPECT_EQ(log.Errors().size(), 1u);
    const auto aside = dir / "prefs.txt.damaged-1";
    EXPECT_TRUE(log.Contains("Kept the damaged preferences file as " + aside.string()));
    EXPECT_EQ(ReadFile(aside), c.contents);  // byte for byte
    EXPECT_EQ(CountEntries(dir.Path(), "prefs.txt.damaged-"), 1);

    log.Clear();
    Preferences restarted(dir.Path());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(restarted.GetInt("SV_Level"), 2);
    EXPECT_EQ(restarted.GetInt("SV_Gold"), 9);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PreferencesDamage,
    ::testing::Values(
        DamageCase{"NoEquals", "SV_Level=3\nSV_Gold 40\n", " at line 2: expected key=value"},
        DamageCase{"EmptyKey", "=3\n", " at line 1: the key is empty"},
        DamageCase{"NotANumber", "SV_Level=three\n", " at line 1: the value \"three\" is not an integer"},
        DamageCase{"EmptyValue", "SV_Level=\n", " at line 1: the value \"\" is not an integer"},
        DamageCase{"Fraction", "SV_Gold=1.5\n", " at line 1: the value \"1.5\" is not an integer"},
        DamageCase{"TooLarge", "SV_Gold=2147483648\n", " at line 1: the value 2147483648 is out of range"},
        DamageCase{"HugeNumber", "SV_Gold=99999999999999999999999\n",
                   " at line 1: the value 99999999999999999999999 is out of range"},
        DamageCase{"DuplicateKey", "SV_Level=3\nSV_Level=4\n",
                   " at line 2: the key \"SV_Level\" appears twice"},
        DamageCase{"Binary", std::string("SV_Level=3\n\x01\x02\0\xff", 15),
                   " at line 2: it holds a NUL byte"},
        DamageCase{"Truncated", "SV_Level=3\nSV_Go", " at line 2: expected key=value"}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST(Preferences, KeepsEveryEarlierDamagedFile) {
    TempDir dir;
    WriteFile(dir / "prefs.txt.damaged-1", "older");
    WriteFile(dir / "prefs.txt", "garbage");
    LogCapture log;
    Preferences prefs(dir.Path());
    prefs.SetInt("SV_Level", 1);
    EXPECT_EQ(ReadFile(dir / "prefs.txt.damaged-1"), "older");
    EXPECT_EQ(ReadFile(dir / "prefs.txt.damaged-2"), "garbage");
}

TEST(Preferences, AFolderInPlaceOfTheFileIsReportedAndMovedAside) {
    TempDir dir;
    std::filesystem::create_directories(dir / "prefs.txt" / "inner");
    LogCapture log;
    Preferences prefs(dir.Path());
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Preferences file " + (dir / "prefs.txt").string() +
                                                     " is damaged: it cannot be read: it is a folder; "
                                                     "reading it as empty"});
    prefs.SetInt("SV_Level", 4);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "prefs.txt.damaged-1" / "inner"));
    EXPECT_EQ(Preferences(dir.Path()).GetInt("SV_Level"), 4);
}

TEST(Preferences, ReadsHandEditedFiles) {
    TempDir dir;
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
    for (std::string key : {std::string(""), std::string("a=b"), std::string("line\nbreak"),
                            std::string("cr\r"), std::string("#comment"), std::string(" padded"),
                            std::string("padded\t"), std::string("nul\0key", 7)}) {
        LogCapture log;
        prefs.SetInt(key, 1);
        EXPECT_FALSE(prefs.HasKey(key)) << key;
        ASSERT_EQ(log.Errors().size(), 1u) << key;
        EXPECT_EQ(log.Errors()[0].rfind("Preference key \"", 0), 0u);
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.txt"));
    prefs.SetInt("inner space # and hash", 3);
    EXPECT_EQ(Preferences(dir.Path()).GetInt("inner space # and hash"), 3);
}

}  // namespace
