/*
 * Checks which of two sources a JSON resource is read from: its text under assets, or a CBOR copy
 * under the cooked folder beside it. Each test writes one or both files, then loads through
 * Resources. The copy carries a stamp of the text it was made from, and it is used when that stamp
 * fits the present text and its content decodes.
 */
#include "engine/scene/JsonResource.h"

#include "engine/platform/CookedCopy.h"
#include "engine/platform/Resources.h"
#include "engine/platform/TextAsset.h"
#include "engine/scene/Template.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using engine::CookedCopy;

// An assets folder with its cooked folder beside it, both inside a folder of the test's own.
class JsonResourceTest : public ::testing::Test {
protected:
    JsonResourceTest() {
        fs::remove_all(m_root);
        fs::create_directories(m_root / "assets/Resources");
        engine::RegisterTemplateLoader(m_resources);
    }
    ~JsonResourceTest() override {
        // The error_code overload reports failure without throwing, which matters in a destructor.
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }

    static void Write(const fs::path& file, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the whole file is on disk
        // before a test loads it.
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    void PutText(const std::string& rel, const std::string& text) {
        Write(m_root / "assets/Resources" / rel, text);
    }
    // A cooked copy stamped for `stampedFor` whose value is `value`.
    void PutCooked(const std::string& rel, const std::string& stampedFor, const nlohmann::json& value) {
        const std::vector<uint8_t> cbor = nlohmann::json::to_cbor(value);
        Write(m_root / "cooked/Resources" / (rel + ".cbor"),
              CookedCopy::Wrap(stampedFor, std::string(cbor.begin(), cbor.end())));
    }
    nlohmann::json TemplateRoot(const std::string& path) {
        // A failed load gives a null value. Indexing that by "mass" yields null again, so the
        // comparison fails without a crash.
        auto t = m_resources.Load<engine::Template>(path);
        return t ? t->GetRoot() : nlohmann::json();
    }

    static fs::path FreshRoot() {
        static std::atomic<int> counter{0};
        // The process id keeps test programs running side by side apart, and the counter separates
        // fixtures within one process.
        return fs::temp_directory_path() /
               ("inkguard-cooked-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    }

    // Must stay declared before m_resources, whose initializer reads it.
    fs::path m_root = FreshRoot();
    engine::Resources m_resources{m_root / "assets"};
};

const std::string kCrate = R"({"name": "crate", "mass": 2})";

// The cooked value differs from the text's on purpose, to show which one was read.
TEST_F(JsonResourceTest, ACurrentCookedCopyIsRead) {
    PutText("Prefabs/crate.json", kCrate);
    PutCooked("Prefabs/crate.json", kCrate, {{"name", "crate"}, {"mass", 3}});
    EXPECT_EQ(TemplateRoot("Prefabs/crate")["mass"], 3);
}

TEST_F(JsonResourceTest, AStaleCookedCopyIsIgnored) {
    PutText("Prefabs/crate.json", R"({"name": "crate", "mass": 5})");  // edited after cooking
    PutCooked("Prefabs/crate.json", kCrate, {{"name", "crate"}, {"mass", 2}});
    EXPECT_EQ(TemplateRoot("Prefabs/crate")["mass"], 5);
}

TEST_F(JsonResourceTest, ADamagedCookedCopyGivesWayToTheText) {
    PutText("Prefabs/crate.json", kCrate);
    // The stamp fits the text, so only the undecodable content can turn the reader back to the
    // text's 2.
    Write(m_root / "cooked/Resources/Prefabs/crate.json.cbor", CookedCopy::Wrap(kCrate, "\xa2\x61"));
    EXPECT_EQ(TemplateRoot("Prefabs/crate")["mass"], 2);
}

TEST_F(JsonResourceTest, WithoutACookedFolderTheTextIsRead) {
    PutText("Scenes/Start.json", R"([{"name": "Title"}])");
    auto text = m_resources.Load<engine::TextAsset>("Scenes/Start");
    ASSERT_TRUE(text);
    EXPECT_EQ(engine::ReadJsonResource(*text, m_resources.AssetsDir()), nlohmann::json::parse(text->text));
}

TEST_F(JsonResourceTest, ABrokenTextIsStillAnErrorWhateverTheCookedCopy) {
    PutText("Prefabs/broken.json", R"({"name": )");
    // This copy is whole but stamped for other text, so it must not stand in for the broken file.
    PutCooked("Prefabs/broken.json", R"({"name": "old"})", {{"name", "old"}});
    EXPECT_FALSE(m_resources.Load<engine::Template>("Prefabs/broken"));
}

}  // namespace
