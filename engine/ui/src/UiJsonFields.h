#pragma once
// Reading interface component fields from template JSON, with errors that name the component,
// the field and what was expected.

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/render/Color.h"
#include "engine/render/Painter.h"

namespace engine::uijson {

class Fields {
public:
    // Throws when `json` is not an object or carries a field outside `known`.
    Fields(std::string_view type, const nlohmann::json& json, std::initializer_list<std::string_view> known);

    bool Has(std::string_view key) const;
    float Number(std::string_view key, float fallback) const;
    int Integer(std::string_view key, int fallback) const;
    bool Boolean(std::string_view key, bool fallback) const;
    std::string String(std::string_view key, std::string fallback) const;
    glm::vec2 Vec2(std::string_view key, glm::vec2 fallback) const;
    Color ColorValue(std::string_view key, Color fallback) const;
    TextAlign Alignment(std::string_view key, TextAlign fallback) const;

private:
    [[noreturn]] void Fail(std::string_view key, std::string_view expected) const;
    const nlohmann::json* Get(std::string_view key) const;

    std::string m_type;
    const nlohmann::json& m_json;
};

}  // namespace engine::uijson
