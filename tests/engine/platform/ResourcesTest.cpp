/*
 * Tests how a path without an extension becomes a loaded object. The path is first checked for
 * leaving the folder, then tried under assets/Resources with the extensions of the requested type
 * in order, and the file found goes to that type's loader. TextAsset loads here without
 * registration, while Probe needs RegisterLoader first. Failures give an empty pointer: a missing
 * resource logs nothing, but a refused path or a type without a loader logs one error.
 */
#include "engine/platform/Resources.h"

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/platform/TextAsset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::LogCapture;
using engine::Resources;
using engine::TextAsset;
using engine::test::TempDir;
using engine::test::WriteFile;

namespace {

// A resource type with no loader of its own, which keeps the path its loader was given so that a
// test can see which file was chosen.
struct Probe {
    std::filesystem::path file;
};

class ResourcesTest : public ::testing::Test {
protected:
    void Put(const std::string& rel, const std::string& text) {
        WriteFile(m_dir / "assets/Resources" / rel, text);
    }

    // Must stay declared before m_resources, whose initializer takes its path from this folder;
    // members are initialized in declaration order.
    TempDir m_dir;
    Resources m_resources{m_dir / "assets"};
};

TEST_F(ResourcesTest, LoadsTextByTheGamesPath) {
    Put("ConfigJson/Level.json", "[{\"Id\":1}]");
    Put("Notes/readme.txt", "hello");
    auto level = m_resources.Load<TextAsset>("ConfigJson/Level");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->text, "[{\"Id\":1}]");
    EXPECT_EQ(level->path, m_dir / "assets/Resources/ConfigJson/Level.json");
    auto notes = m_resources.Load<TextAsset>("Notes/readme");
    ASSERT_TRUE(notes);
    EXPECT_EQ(notes->text, "hello");
}

TEST_F(ResourcesTest, TriesTheExtensionsInOrder) {
    Put("Both.txt", "txt");
    Put("Both.json", "json");
    // The .json file has to win although the .txt file was written first, so the choice follows
    // the extension list.
    EXPECT_EQ(m_resources.Load<TextAsset>("Both")->text, "json");
}

TEST_F(ResourcesTest, DropsAByteOrderMark) {
    Put("Bom.json", "\xEF\xBB\xBF{}");
    EXPECT_EQ(m_resources.Load<TextAsset>("Bom")->text, "{}");
}

TEST_F(ResourcesTest, AMissingResourceIsEmptyAndLeavesTheLoggingToTheCaller) {
    Put("ConfigJson/Level.json", "[]");
    // A folder whose name matches path plus extension must count as missing, not as a resource.
    std::filesystem::create_directories(m_dir / "assets/Resources/Folder.json");
    LogCapture log;
    EXPECT_FALSE(m_resources.Load<TextAsset>("ConfigJson/Role"));
    EXPECT_FALSE(m_resources.Load<TextAsset>("ConfigJson/Level.json"));  // the loader adds the extension
    EXPECT_FALSE(m_resources.Load<TextAsset>("Folder"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResourcesTest, RegisteredLoadersServeTheirOwnType) {
    Put("Sound/bgm.wav", "RIFF");
    Put("Sound/bgm.json", "not a sound");
    std::vector<std::filesystem::path> loaded;
    // There is no bgm.ogg, so the search moves on to .wav. The bgm.json beside it belongs to
    // TextAsset and must not be offered to this loader.
    m_resources.RegisterLoader<Probe>({".ogg", ".wav"}, [&](const std::filesystem::path& file) {
        loaded.push_back(file);
        return std::make_shared<Probe>(Probe{file});
    });
    std::shared_ptr<const Probe> clip = m_resources.Load<Probe>("Sound/bgm");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->file, m_dir / "assets/Resources/Sound/bgm.wav");
    EXPECT_EQ(loaded.size(), 1u);
    EXPECT_EQ(m_resources.Load<TextAsset>("Sound/bgm")->text, "not a sound");
    EXPECT_FALSE(m_resources.Load<Probe>("Sound/none"));
    EXPECT_EQ(loaded.size(), 1u);  // nothing to load, loader not called
}

TEST_F(ResourcesTest, AFailingLoaderGivesEmpty) {
    Put("Broken.bin", "x");
    m_resources.RegisterLoader<Probe>({".bin"}, [](const std::filesystem::path&) { return nullptr; });
    EXPECT_FALSE(m_resources.Load<Probe>("Broken"));
}

TEST_F(ResourcesTest, ATypeWithoutALoaderIsAnError) {
    LogCapture log;
    EXPECT_FALSE(m_resources.HasLoader<Probe>());
    EXPECT_FALSE(m_resources.Load<Probe>("Anything"));
    ASSERT_EQ(log.Errors().size(), 1u);
    // The message spells out the enclosing namespace, so moving or renaming Probe changes the
    // expected text.
    EXPECT_EQ(log.Errors()[0], "No resource loader is registered for type (anonymous namespace)::Probe");
}

TEST_F(ResourcesTest, RefusesPathsThatLeaveTheResourcesFolder) {
    // Files a hostile table might aim at, one inside assets/ but outside Resources/.
    WriteFile(m_dir / "assets/secret.json", "assets secret");
    // Both targets really exist, so an empty result below comes from the refusal and not from a
    // file that is not there.
    WriteFile(m_dir / "outside.json", "outside");
    Put("Ok/a..b.json", "dots in a name");
    for (const std::string& path :
         std::vector<std::string>{"../secret", "../../outside", "Ok/../../secret", "..", "Ok/..",
                                  (m_dir / "outside").string(), std::string("Ok\0/x", 5), std::string("")}) {
        LogCapture log;
        EXPECT_FALSE(m_resources.Load<TextAsset>(path)) << path;
        EXPECT_EQ(log.Errors(), std::vector<std::string>{"Resource path \"" + path +
                                                         "\" refused: it must be relative, without \"..\""})
            << path;
    }
    EXPECT_EQ(m_resources.Load<TextAsset>("Ok/a..b")->text, "dots in a name");
    // A "." part and a doubled slash stay inside the folder, so they are accepted.
    EXPECT_EQ(m_resources.Load<TextAsset>("./Ok//a..b")->text, "dots in a name");
}

TEST(ResourcesPath, SafeAndUnsafeShapes) {
    EXPECT_TRUE(Resources::IsSafePath("Prefabs/NPC/hero"));
    EXPECT_TRUE(Resources::IsSafePath("..hidden/x"));
    // The two literals join into "x/..y". Its last part is a name that merely begins with dots,
    // unlike the bare ".." refused below.
    EXPECT_TRUE(
        Resources::IsSafePath("x/.."
                              "y"));
    EXPECT_FALSE(Resources::IsSafePath("x/../y"));
    EXPECT_FALSE(Resources::IsSafePath("/abs"));
    EXPECT_FALSE(Resources::IsSafePath("x/.."));
}

}  // namespace
