#include "engine/scene/JsonText.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/NumberText.h"
#include "engine/core/PlainJsonScan.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Deeper files are left to nlohmann, whose reader keeps its own stack.
constexpr PlainJsonRules kRules{.maxDepth = 256, .escapes = true};

// Builds a value from the events of the plain scan, the way nlohmann's reader builds it.
class ValueBuilder {
public:
    Json& Result() { return m_root; }

    bool Null() {
        Slot() = nullptr;
        return true;
    }
    bool Bool(bool value) {
        Slot() = value;
        return true;
    }
    // Whole numbers are unsigned, or signed with a '-', as nlohmann keeps them; those beyond 64
    // bits (nlohmann makes them floats) are left to it, and so are decimals beyond a double.
    PlainJsonStep Number(std::string_view text, bool whole) {
        if (whole) return text.front() == '-' ? Whole<std::int64_t>(text) : Whole<std::uint64_t>(text);
        double value = 0;
        if (!ReadShortDecimal(text, value) && ReadDoubleText(text, value) != NumberTextResult::Ok)
            return PlainJsonStep::Decline;
        Slot() = value;
        return PlainJsonStep::Go;
    }
    bool String(std::string_view text) {
        Slot() = std::string(text);
        return true;
    }
    bool Key(std::string_view key) {
        m_key.assign(key);
        return true;
    }
    bool BeginObject() {
        Json& slot = Slot();
        slot = Json::object();
        m_open.push_back({&slot.get_ref<Json::object_t&>(), nullptr});
        return true;
    }
    bool BeginArray() {
        Json& slot = Slot();
        slot = Json::array();
        m_open.push_back({nullptr, &slot.get_ref<Json::array_t&>()});
        return true;
    }
    bool EndObject() { return Close(); }
    bool EndArray() { return Close(); }

private:
    // An array or object begun and not yet ended.
    struct Open {
        Json::object_t* object;
        Json::array_t* array;
    };

    // Where the next value goes. As nlohmann's reader does, a repeated key keeps its place and
    // takes the last value. An open container is always the last value of the one around it, so
    // nothing is added to an array while a pointer into it is held.
    Json& Slot() {
        if (m_open.empty()) return m_root;
        const Open& open = m_open.back();
        if (open.object) return (*open.object)[m_key];
        // Most arrays are points and colours: one allocation for up to four values.
        if (open.array->empty()) open.array->reserve(4);
        return open.array->emplace_back();
    }

    bool Close() {
        m_open.pop_back();
        return true;
    }

    template <class T>
    PlainJsonStep Whole(std::string_view text) {
        T value = 0;
        const char* end = text.data() + text.size();
        const auto [at, error] = std::from_chars(text.data(), end, value);
        if (error != std::errc() || at != end) return PlainJsonStep::Decline;
        Slot() = value;
        return PlainJsonStep::Go;
    }

    Json m_root;
    std::vector<Open> m_open;
    std::string m_key;
};

}  // namespace

Json ParseJsonText(std::string_view text) {
    ValueBuilder builder;
    if (ScanPlainJson(text, builder, kRules) == PlainJsonScanResult::Finished)
        return std::move(builder.Result());
    return Json::parse(text);
}

}  // namespace engine
