#include "engine/scene/JsonResource.h"

#include "engine/platform/CookedCopy.h"
#include "engine/platform/TextAsset.h"

namespace engine {
namespace {

// from_cbor returns its result through a conditional, which copies the whole tree; the same
// reader driven straight into a tree builds it in place.
bool ReadCbor(const std::string& cbor, nlohmann::json& out) {
    nlohmann::detail::json_sax_dom_parser<nlohmann::json> builder(out, false);
    return nlohmann::json::sax_parse(cbor.begin(), cbor.end(), &builder,
                                     nlohmann::json::input_format_t::cbor) &&
           !out.is_discarded();
}

}  // namespace

nlohmann::json ReadJsonResource(const TextAsset& text, const std::filesystem::path& assetsDir) {
    if (std::optional<std::string> cbor = CookedCopy::Read(assetsDir, text.path, text.text)) {
        nlohmann::json value;
        if (ReadCbor(*cbor, value)) return value;
    }
    return nlohmann::json::parse(text.text);
}

}  // namespace engine
