/*
 * Test scaffolding in which every fixture owns a whole engine and a folder of its own, so tests
 * share no state. The constructor makes the folder, adds the systems to the engine and registers
 * the Probe factory; the destructor deletes the folder. Put writes asset files into that folder,
 * while Add parses a template from text and hands it to the library without a file. Probes built
 * by the factory append their names to m_awakeOrder as they wake.
 */
#pragma once
// A headless engine with a component registry, a template library and resources in a fresh
// temporary assets folder; plus a probe component whose factory reads one field of each kind.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/platform/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateContext.h"
#include "engine/scene/TemplateLibrary.h"

namespace engine::test {

// Records what it saw when it woke, to prove fields and references came first.
class Probe : public engine::Component {
public:
    float speed = 0;
    int count = 0;
    bool flag = false;
    std::string label;
    glm::vec3 offset{0};
    glm::vec4 tint{1};
    std::vector<glm::vec2> points;
    engine::Ref<engine::GameObject> target;

    // Written only by Awake; speedAtAwake starts at -1 so that a probe that never woke differs
    // from one that woke with speed 0.
    bool awake = false;
    float speedAtAwake = -1;
    engine::GameObject* targetAtAwake = nullptr;
    // Set by the fixture's factory; while it is null, Awake records no name.
    std::vector<std::string>* order = nullptr;

    void Awake() override {
        awake = true;
        speedAtAwake = speed;
        targetAtAwake = target.Get();
        if (order) order->push_back(GetName());
    }
};

inline std::filesystem::path MakeTempDir() {
    static std::atomic<int> counter{0};
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "inkguard-scene-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) +
                       "-" + (info ? info->name() : "x");
    // A parameterized test's name contains a slash, which would otherwise split the folder name
    // into two path levels.
    for (char& c : name)
        if (c == '/') c = '_';
    auto dir = std::filesystem::temp_directory_path() / name;
    // A finished process may have had the same id and left files behind, so the folder is emptied
    // first.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "Resources");
    return dir;
}

class SceneFixture : public ::testing::Test {
protected:
    // Members initialize in declaration order, so m_dir and m_engine must stay declared above the
    // three references, which are bound from calls on the engine.
    SceneFixture()
        : m_dir(MakeTempDir()),
          m_resources(m_engine.EmplaceSystem<engine::Resources>(m_dir)),
          m_registry(m_engine.EmplaceSystem<engine::ComponentRegistry>()),
          m_library(m_engine.EmplaceSystem<engine::TemplateLibrary>()) {
        m_registry.Register(
            "Probe",
            [this](engine::GameObject& go, const nlohmann::json& f,
                   engine::TemplateContext& ctx) -> engine::Component& {
                auto& p = go.AddComponent<Probe>();
                p.order = &m_awakeOrder;
                ctx.ExpectOnly(f, {"speed", "count", "flag", "label", "offset", "tint", "points", "target"});
                p.speed = ctx.ReadFloat(f, "speed", 0);
                p.count = ctx.ReadInt(f, "count", 0);
                p.flag = ctx.ReadBool(f, "flag", false);
                p.label = ctx.ReadString(f, "label", "");
                p.offset = ctx.ReadVec3(f, "offset", {0, 0, 0});
                p.tint = ctx.ReadColor(f, "tint", {1, 1, 1, 1});
                p.points = ctx.ReadArray<glm::vec2>(f, "points");
                // The setter may run after the factory has returned, when references are resolved,
                // so it captures the component itself and not a copy.
                ctx.ReadReference(f, "target", [&p](engine::GameObject* go) { p.target = go; });
                return p;
            });
    }
    ~SceneFixture() override {
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    // The path is relative to Resources. The temporary stream closes at the end of its statement,
    // so the text is on disk when Put returns.
    void Put(const std::string& rel, const std::string& text) {
        auto file = m_dir / "Resources" / rel;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // An in-memory template known to the library under `path`.
    std::shared_ptr<const engine::Template> Add(const std::string& path, const std::string& json) {
        auto t = engine::Template::Parse(path, json);
        m_library.Add(t);
        return t;
    }
    size_t RootCount() const { return m_engine.GetRootObjects().size(); }

    engine::LogCapture m_log;
    std::filesystem::path m_dir;
    engine::Engine m_engine;
    engine::Resources& m_resources;
    engine::ComponentRegistry& m_registry;
    engine::TemplateLibrary& m_library;
    std::vector<std::string> m_awakeOrder;
};

}  // namespace engine::test
