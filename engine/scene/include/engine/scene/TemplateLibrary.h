#pragma once
// Templates by path, each loaded once through Resources and kept for the run: instantiating a
// template that nests others reads no file twice.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/EngineSystem.h"
#include "engine/scene/Template.h"

namespace engine {

class Engine;

class TemplateLibrary : public EngineSystem {
public:
    void OnAttach(Engine& engine) override { m_engine = &engine; }

    // Empty when there is no such template, it is faulty (logged by the loader) or the engine
    // has no Resources system (logged).
    std::shared_ptr<const Template> Get(std::string_view path);
    // Adds a template made elsewhere (tests, tools); it wins over a file at the same path.
    void Add(std::shared_ptr<const Template> tmpl);

private:
    Engine* m_engine = nullptr;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> m_cache;
};

}  // namespace engine
