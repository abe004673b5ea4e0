#include "framework/IdGenerator.h"

#include <fmt/format.h>

#include <fstream>
#include <unordered_set>

namespace Corvane {

namespace {

// The places in the document where an id of the kind lives, in file order.
struct Site {
    platform::Json* fields; // the "fields" object (created when absent)
};

void CollectSites(platform::Json& node, const IdGenerator::IdKind& kind, std::vector<Site>& out) {
    if (node.is_array()) {
        for (auto& e : node)
            CollectSites(e, kind, out);
        return;
    }
    if (!node.is_object()) return;
    // A component entry {"type": ..., "fields": {...}}.
    if (node.contains("type") && node["type"] == kind.componentClass) {
        if (!node.contains("fields")) node["fields"] = platform::Json::object();
        out.push_back({&node["fields"]});
    }
    // A template override {"component": ..., "fields": {..., field: id}}.
    if (node.contains("component") && node["component"] == kind.componentClass &&
        node.contains("fields") && node["fields"].is_object() &&
        node["fields"].contains(kind.field))
        out.push_back({&node["fields"]});
    for (auto& [key, value] : node.items())
        if (key != "fields") CollectSites(value, kind, out);
}

} // namespace

IdGenerator::Result IdGenerator::AssignUniqueIds(std::vector<std::optional<int>>& ids,
                                                 int upperBound, platform::Random& random) {
    Result result;
    result.found = static_cast<int>(ids.size());
    if (upperBound <= 0 || ids.size() > static_cast<std::size_t>(upperBound)) {
        result.ok = false;
        result.error = fmt::format("{} ids do not fit in [0, {})", ids.size(), upperBound);
        return result;
    }
    std::unordered_set<int> taken;
    for (const auto& id : ids)
        if (id) taken.insert(*id);
    std::unordered_set<int> kept;
    for (auto& id : ids) {
        if (id && kept.insert(*id).second) continue; // the first holder keeps it
        int fresh = random.Range(0, upperBound);
        while (taken.count(fresh))
            fresh = random.Range(0, upperBound);
        taken.insert(fresh);
        kept.insert(fresh);
        id = fresh;
        ++result.rewritten;
    }
    return result;
}

IdGenerator::Result IdGenerator::RewriteIds(platform::Json& document, const IdKind& kind,
                                            platform::Random& random) {
    std::vector<Site> sites;
    CollectSites(document, kind, sites);
    std::vector<std::optional<int>> ids;
    for (const Site& s : sites) {
        if (!s.fields->is_object())
            return {false, "a component's \"fields\" is not an object", 0, 0};
        if (!s.fields->contains(kind.field)) {
            ids.emplace_back();
            continue;
        }
        const platform::Json& v = (*s.fields)[std::string(kind.field)];
        if (!v.is_number_integer())
            return {false,
                    fmt::format("a {} has a {} that is not a whole number: {}", kind.componentClass,
                                kind.field, v.dump()),
                    0, 0};
        ids.emplace_back(v.get<int>());
    }
    Result result = AssignUniqueIds(ids, kind.upperBound, random);
    if (!result.ok) return result;
    for (std::size_t i = 0; i < sites.size(); ++i)
        (*sites[i].fields)[std::string(kind.field)] = *ids[i];
    return result;
}

IdGenerator::Result IdGenerator::RewriteIdsInFile(const std::filesystem::path& file,
                                                  const IdKind& kind, platform::Random& random) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {false, fmt::format("cannot read {}", file.string()), 0, 0};
    platform::Json document = platform::Json::parse(in, nullptr, false);
    if (document.is_discarded())
        return {false, fmt::format("{} is not valid JSON", file.string()), 0, 0};
    in.close();
    Result result = RewriteIds(document, kind, random);
    if (!result.ok || result.rewritten == 0) return result;

    std::filesystem::path temporary = file;
    temporary += ".ids-tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << document.dump(2) << '\n';
        out.flush();
        if (!out) {
            std::error_code ec;
            std::filesystem::remove(temporary, ec);
            return {false, fmt::format("cannot write {}", temporary.string()), result.found, 0};
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return {false, fmt::format("cannot replace {}: {}", file.string(), ec.message()),
                result.found, 0};
    }
    return result;
}

} // namespace Corvane
