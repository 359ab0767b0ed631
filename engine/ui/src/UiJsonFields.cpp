/*
 * Wraps one component's JSON and hands out checked values. The constructor refuses unknown names
 * up front; each typed reader then looks its key up through Get, returns the caller's fallback if
 * it is absent, and calls Fail if the value is of the wrong kind. The JSON is held by reference
 * and must outlive the Fields object.
 */
#include "UiJsonFields.h"

#include "engine/core/HexColor.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine::uijson {

Fields::Fields(std::string_view type, const nlohmann::json& json, std::initializer_list<std::string_view> known)
    : m_type(type), m_json(json) {
    // Null counts as an entry without fields: Get finds nothing in it, so every reader returns its
    // fallback.
    if (json.is_null()) return;
    if (!json.is_object()) throw std::runtime_error(fmt::format("{}: fields must be a JSON object", m_type));
    for (auto it = json.begin(); it != json.end(); ++it) {
        // A template's component entry names its type beside the fields.
        if (it.key() == "type") continue;
        if (std::find(known.begin(), known.end(), it.key()) == known.end())
            throw std::runtime_error(fmt::format("{}: unknown field \"{}\"", m_type, it.key()));
    }
}

void Fields::Fail(std::string_view key, std::string_view expected) const {
    // Get is dereferenced without a check, so Fail may be called only for a key that is present,
    // as the readers do after their own null test.
    throw std::runtime_error(fmt::format("{}.{}: expected {}, got {}", m_type, key, expected, Get(key)->dump()));
}

const nlohmann::json* Fields::Get(std::string_view key) const {
    if (!m_json.is_object()) return nullptr;
    auto it = m_json.find(key);
    // A key whose value is JSON null is still found, so the typed readers report it as wrong
    // instead of using the fallback.
    return it == m_json.end() ? nullptr : &*it;
}

bool Fields::Has(std::string_view key) const { return Get(key) != nullptr; }

float Fields::Number(std::string_view key, float fallback) const {
    const nlohmann::json* v = Get(key);
    if (!v) return fallback;
    if (!v->is_number()) Fail(key, "a number");
    const float f = v->get<float>();
    // JSON allows numbers a float cannot hold, such as 1e300.
    if (!std::isfinite(f)) Fail(key, "a finite number");
    return f;
}

int Fields::Integer(std::string_view key, int fallback) const {
    const nlohmann::json* v = Get(key);
    if (!v) return fallback;
    // The test is on how the number was written: 3 passes, 3.0 does not.
    if (!v->is_number_integer()) Fail(key, "an integer");
    return v->get<int>();
}

bool Fields::Boolean(std::string_view key, bool fallback) const {
    const nlohmann::json* v = Get(key);
    if (!v) return fallback;
    if (!v->is_boolean()) Fail(key, "true or false");
    return v->get<bool>();
}

std::string Fields::String(std::string_view key, std::string fallback) const {
    const nlohmann::json* v = Get(key);
    if (!v) return fallback;
    if (!v->is_string()) Fail(key, "a string");
    return v->get<std::string>();
}

glm::vec2 Fields::Vec2(std::string_view key, glm::vec2 fallback) const {
    const nlohmann::json* v = Get(key);
    if (!v) return fallback;
    // The array and size tests must come first, since they make the two element accesses valid.
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number())
        Fail(key, "[x, y]");
    const glm::vec2 out{(*v)[0].get<float>(), (*v)[1].get<float>()};
    if (!std::isfinite(out.x) || !std::isfinite(out.y)) Fail(key, "finite [x, y]");
    return out;
}

Color Fields::ColorValue(std::string_view key, Color fallback) const {
    const nlohmann::json* v = Get(key);
    if (!v) return fallback;
    constexpr std::string_view kExpected = "[r, g, b], [r, g, b, a] (0..1) or \"#RRGGBB\" / \"#RRGGBBAA\"";
    if (v->is_string()) {
        const auto parsed = ParseHexColor(v->get_ref<const std::string&>());
        // Fail does not return, so `parsed` holds a value from here on.
        if (!parsed) Fail(key, kExpected);
        return {parsed->r, parsed->g, parsed->b, parsed->a};
    }
    if (!v->is_array() || (v->size() != 3 && v->size() != 4)) Fail(key, kExpected);
    // Starting at 1 makes a three-channel colour opaque: [0.2, 0.4, 0.6] gets alpha 1.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v->size(); ++i) {
        const nlohmann::json& c = (*v)[i];
        if (!c.is_number()) Fail(key, kExpected);
        const float f = c.get<float>();
        // Written as a negated range so that NaN, which fails every comparison, is refused too.
        if (!(f >= 0.0f && f <= 1.0f)) Fail(key, kExpected);
        channels[i] = f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

TextAlign Fields::Alignment(std::string_view key, TextAlign fallback) const {
    const nlohmann::json* v = Get(key);
    if (!v) return fallback;
    if (v->is_string()) {
        const std::string& s = v->get_ref<const std::string&>();
        if (s == "left") return TextAlign::Left;
        if (s == "center") return TextAlign::Center;
        if (s == "right") return TextAlign::Right;
    }
    // Reached by unknown words and by values that are not strings. No return follows because Fail
    // always throws.
    Fail(key, "\"left\", \"center\" or \"right\"");
}

}  // namespace engine::uijson
