/*
 * Turns the progress record into compact JSON and back. Reading applies its bounds as early as it
 * can: the raw length, then the nesting, then the parse, the object's shape and finally each key,
 * so a text over one bound costs no further work. A refusal fills `why` and returns no record,
 * while a successful read leaves `why` untouched, which lets a caller that passed an empty string
 * test either one.
 */
#include "tutorial-engine/TutorialData.h"

#include "platform/scene/JsonDepth.h"

#include <nlohmann/json.hpp>

#include <new>
#include <stdexcept>

namespace Snippets::Tutorial {

namespace {
constexpr const char* kMember = "CompletedNodes";
} // namespace

std::string ToText(const TutorialData& data) {
    nlohmann::json out = nlohmann::json::object();
    // With no completed nodes this still writes an array, {"CompletedNodes":[]}, which FromText
    // reads back as an empty record.
    out[kMember] = data.CompletedNodes;
    // Keys are asset names, read from JSON files and so valid UTF-8; should one
    // not be, it is written with replacement characters rather than not at all.
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<TutorialData> FromText(std::string_view text, std::string& why,
                                     const TutorialDataLimits& limits) {
    if (text.size() > limits.maxTextBytes) {
        why = "its text is " + std::to_string(text.size()) + " bytes long, more than the " +
              std::to_string(limits.maxTextBytes) + " a record may take";
        return std::nullopt;
    }
    if (const auto at = platform::FindTooDeep(text, limits.maxDepth)) {
        why = "lists and objects nest deeper than " + std::to_string(limits.maxDepth) +
              " levels (at offset " + std::to_string(*at) + ")";
        return std::nullopt;
    }
    try {
        const nlohmann::json json = nlohmann::json::parse(text);
        if (!json.is_object()) {
            why = std::string("not a JSON object but ") + json.type_name();
            return std::nullopt;
        }
        // Both tests are needed: {} fails with size 0, and {"CompletedNodes":[],"x":1} fails with
        // size 2 although the name is there. Passing them also makes the [] lookup below valid,
        // since on a const object it requires the member to exist.
        if (json.size() != 1 || !json.contains(kMember)) {
            why = "the object must have exactly one member, \"CompletedNodes\"";
            return std::nullopt;
        }
        const nlohmann::json& nodes = json[kMember];
        if (!nodes.is_array()) {
            why = std::string("\"CompletedNodes\" is ") + nodes.type_name() + ", not an array";
            return std::nullopt;
        }
        if (nodes.size() > limits.maxNodes) {
            why = "\"CompletedNodes\" holds " + std::to_string(nodes.size()) +
                  " keys, more than the " + std::to_string(limits.maxNodes) + " a record may";
            return std::nullopt;
        }
        TutorialData data;
        // Comes after the maxNodes check, so the stored text cannot make this reserve more than
        // the limit allows.
        data.CompletedNodes.reserve(nodes.size());
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            if (!nodes[i].is_string()) {
                why = "\"CompletedNodes\"[" + std::to_string(i) + "] is " + nodes[i].type_name() +
                      ", not a string";
                return std::nullopt;
            }
            // A reference, so an overlong key is refused before it is copied. size() counts UTF-8
            // bytes, not characters: an accented letter of two bytes uses two of maxKeyBytes.
            const auto& key = nodes[i].get_ref<const std::string&>();
            if (key.size() > limits.maxKeyBytes) {
                why = "\"CompletedNodes\"[" + std::to_string(i) + "] is " +
                      std::to_string(key.size()) + " bytes long, more than the " +
                      std::to_string(limits.maxKeyBytes) + " a node key may take";
                return std::nullopt;
            }
            data.CompletedNodes.push_back(key);
        }
        return data;
    } catch (const nlohmann::json::exception& e) {
        why = std::string("not JSON: ") + e.what();
    } catch (const std::bad_alloc&) {
        why = "memory ran out while reading it";
    } catch (const std::length_error&) {
        // The standard containers throw length_error, not bad_alloc, when asked for more than
        // max_size(), so both are caught and reported alike.
        why = "memory ran out while reading it";
    }
    return std::nullopt;
}

} // namespace Snippets::Tutorial
