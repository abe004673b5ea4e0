/*
 * Makes the ids of one component class distinct within a scene document, and replaces the scene
 * file when an id had to change. SiteWalk lists the places where ids sit, either written in the
 * document or carried by copies of templates. RewriteIds reads their values, has AssignUniqueIds
 * replace the missing and repeated ones, and writes the results back to the same places. Templates
 * are only read: a copy that needs another id gets it through an override in its placement.
 */
#include "framework/IdGenerator.h"

#include "platform/scene/LoadResult.h"
#include "platform/scene/Template.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <unordered_set>

namespace Corvane {

namespace {

using platform::Json;

constexpr int kMaxTemplateDepth = 128; // as deep as the loader places templates

// One id of the kind in the scene, once templates and overrides are applied.
struct Site {
    // Exactly one of `fields` and `placement` is set. Both point into the scene document, so its
    // lists must not be rearranged while a site is still to be written through.
    Json* fields = nullptr;     // written in the file: the "fields" object that holds it
    Json* placement = nullptr;  // else: the placement whose copy carries it
    std::string pathInCopy{};   // where in that copy ("" for the copy's root)
    bool overridable = true;    // the first component of the kind on its object
    std::string where{};        // the object's path in the scene, for messages
    std::string templateName{}; // the template it comes from, when not written here
    std::optional<int> id{};    // the template's id, for those not written here
};

// An id of the kind inside a template's tree.
struct CopySite {
    std::string path; // from the copy's root
    bool overridable = true;
    std::optional<int> id;
};

// "A/B[0]/C" and "A/B/C" name the same object.
std::string NormalPath(std::string_view path) {
    // Only the index 0 is dropped, since it means the first of that name: "A/B[0]/C" becomes
    // "A/B/C", while "A/B[1]/C" stays as it is.
    std::string out;
    std::size_t start = 0;
    // With <= an empty path makes one pass and gives "", and a trailing slash is kept as an empty
    // last part.
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        std::string_view part = path.substr(start, slash - start);
        if (part.ends_with("[0]")) part.remove_suffix(3);
        if (!out.empty() || start > 0) out += '/';
        out += part;
        start = slash + 1;
    }
    return out;
}

// An empty side adds no slash, so a copy's root, whose path is "", gets the path of its placement.
std::string Join(const std::string& a, const std::string& b) {
    return a.empty() ? b : b.empty() ? a : a + "/" + b;
}

// The Walk methods go through the scene and keep writable pointers into it; the Collect methods go
// through template trees, which are const, and report values and paths only. On failure they
// return false and leave the message in `error`.
class SiteWalk {
public:
    SiteWalk(const IdGenerator::IdKind& kind, const platform::TemplateSource* templates)
        : kind_(kind), templates_(templates) {}

    std::vector<Site> sites;
    std::string error;

    // A list of scene entries (the scene's objects, an object's children).
    bool WalkList(Json& list, const std::string& parentPath) {
        // Anything but a list counts as having no entries and is not an error.
        if (!list.is_array()) return true;
        const std::vector<std::string> names = Names(list);
        for (std::size_t i = 0; i < list.size(); ++i)
            if (!WalkEntry(list[i], Join(parentPath, names[i]))) return false;
        return true;
    }

private:
    bool WalkEntry(Json& e, const std::string& path) {
        if (!e.is_object()) return true;
        // An entry with a template is handled as a placement alone: components or children written
        // beside the template are not visited.
        if (e.contains("template")) return WalkPlacement(e, path);
        if (e.contains("components") && e["components"].is_array()) {
            for (Json& c : e["components"]) {
                if (!IsOfKind(c, "type")) continue;
                // Creates the missing object so that the site has a place to receive its id. The
                // pointer is taken after the insertion.
                if (!c.contains("fields")) c["fields"] = Json::object();
                sites.push_back({.fields = &c["fields"], .where = path});
            }
        }
        return !e.contains("children") || WalkList(e["children"], path);
    }

    bool WalkPlacement(Json& e, const std::string& path) {
        // Overrides that set the id are written here; the paths they set it at.
        std::vector<std::string> overridden;
        // These sites are added before those of the copy's remaining ids. RewriteIds writes in the
        // same order, so these pointers have been used before a new override can make the list
        // grow and move its elements.
        if (e.contains("overrides") && e["overrides"].is_array()) {
            for (Json& ov : e["overrides"]) {
                if (!SetsId(ov)) continue;
                const std::string rel = OverridePath(ov);
                overridden.push_back(NormalPath(rel));
                sites.push_back({.fields = &ov["fields"], .where = Join(path, rel)});
            }
        }
        // Without a template source only the ids written in the scene are known; those carried by
        // copies are left out of the comparison.
        if (!templates_) return true;
        const std::string name = e["template"].is_string() ? e["template"].get<std::string>() : "";
        std::vector<CopySite> inside;
        if (!CollectCopy(name, inside, 0)) return false;
        for (CopySite& c : inside) {
            // An id set by an override here is already a site, and listing the copy's value too
            // would count one component twice. A second component of the kind on the same object
            // is never hidden this way, because an override reaches only the first.
            const bool isOverridden =
                c.overridable && std::find(overridden.begin(), overridden.end(),
                                           NormalPath(c.path)) != overridden.end();
            if (isOverridden) continue;
            sites.push_back({.placement = &e,
                             .pathInCopy = c.path,
                             .overridable = c.overridable,
                             .where = Join(path, c.path),
                             .templateName = name,
                             .id = c.id});
        }
        return true;
    }

    // The ids a copy of template `name` carries, with the overrides of nested
    // placements applied.
    bool CollectCopy(const std::string& name, std::vector<CopySite>& out, int depth) {
        // Also ends the recursion when a template contains itself, directly or through others.
        if (depth > kMaxTemplateDepth)
            return Failed(fmt::format("templates nest deeper than {} levels", kMaxTemplateDepth));
        const platform::Template* t = templates_->FindTemplate(name);
        if (!t) return Failed(fmt::format("no template named \"{}\"", name));
        return CollectEntry(t->root(), "", name, out, depth);
    }

    bool CollectEntry(const Json& e, const std::string& path, const std::string& templateName,
                      std::vector<CopySite>& out, int depth) {
        if (!e.is_object()) return true;
        if (e.contains("template")) {
            // The nested copy is collected with paths from its own root, because its overrides use
            // such paths. Values pass outward, so the outermost override wins: with 3 in the inner
            // template, 7 set by the placement around it and 9 by a template placement outside
            // that, the id ends as 9.
            std::vector<CopySite> nested;
            const std::string name =
                e["template"].is_string() ? e["template"].get<std::string>() : "";
            if (!CollectCopy(name, nested, depth + 1)) return false;
            if (e.contains("overrides") && e["overrides"].is_array()) {
                for (const Json& ov : e["overrides"]) {
                    if (!SetsId(ov)) continue;
                    const std::string at = NormalPath(OverridePath(ov));
                    for (CopySite& c : nested) {
                        if (!c.overridable || NormalPath(c.path) != at) continue;
                        if (!ReadId(ov["fields"], c.id, templateName)) return false;
                    }
                }
            }
            // Now the paths are made relative to the outer root: "Gun" in a copy placed at "Hand"
            // becomes "Hand/Gun".
            for (CopySite& c : nested)
                out.push_back({Join(path, c.path), c.overridable, c.id});
            return true;
        }
        if (e.contains("components") && e["components"].is_array()) {
            // Only the first component of the kind on an object is marked as reachable by an
            // override.
            bool first = true;
            for (const Json& c : e["components"]) {
                if (!IsOfKind(c, "type")) continue;
                CopySite site{path, first, std::nullopt};
                first = false;
                if (c.contains("fields") && !ReadId(c["fields"], site.id, templateName))
                    return false;
                out.push_back(site);
            }
        }
        if (!e.contains("children") || !e["children"].is_array()) return true;
        const Json& children = e["children"];
        // A template's root is named by its placement: paths start below it.
        const std::vector<std::string> names = Names(children);
        for (std::size_t i = 0; i < children.size(); ++i)
            if (!CollectEntry(children[i], Join(path, names[i]), templateName, out, depth))
                return false;
        return true;
    }

    // Names of the entries of a list as object paths give them: "Name[i]"
    // where an earlier sibling has the same name.
    std::vector<std::string> Names(const Json& list) const {
        // Counts plain names, not the indexed ones: three siblings called "B" give "B", "B[1]" and
        // "B[2]".
        std::vector<std::string> bases;
        std::vector<std::string> out;
        for (const Json& e : list) {
            std::string base;
            if (e.is_object() && e.contains("name") && e["name"].is_string()) {
                // A name written on the entry goes first; a placement without one takes the name
                // of its template's root. Entries with neither count as sharing the empty name.
                base = e["name"].get<std::string>();
            } else if (e.is_object() && e.contains("template") && e["template"].is_string() &&
                       templates_) {
                if (const platform::Template* t =
                        templates_->FindTemplate(e["template"].get<std::string>());
                    t && t->root().is_object() && t->root().contains("name") &&
                    t->root()["name"].is_string())
                    base = t->root()["name"].get<std::string>();
            }
            const auto earlier = std::count(bases.begin(), bases.end(), base);
            out.push_back(earlier ? fmt::format("{}[{}]", base, earlier) : base);
            bases.push_back(std::move(base));
        }
        return out;
    }

    bool IsOfKind(const Json& c, const char* key) const {
        return c.is_object() && c.contains(key) && c[key].is_string() &&
               c[key].get_ref<const std::string&>() == kind_.componentClass;
    }
    bool SetsId(const Json& ov) const {
        return IsOfKind(ov, "component") && ov.contains("fields") && ov["fields"].is_object() &&
               ov["fields"].contains(kind_.field);
    }
    static std::string OverridePath(const Json& ov) {
        return ov.contains("path") && ov["path"].is_string() ? ov["path"].get<std::string>() : "";
    }
    // A missing field is no error and leaves `out` as it was, so a component without an id stays
    // empty and an earlier value survives.
    bool ReadId(const Json& fields, std::optional<int>& out, const std::string& templateName) {
        if (!fields.is_object() || !fields.contains(kind_.field)) return true;
        const Json& v = fields[std::string(kind_.field)];
        // The comparison is made in 64 bits, before the value is narrowed to int.
        if (!v.is_number_integer() || v.get<std::int64_t>() < 0 ||
            v.get<std::int64_t>() > std::numeric_limits<int>::max())
            return Failed(fmt::format("template \"{}\": a {} has a {} that is not a whole number "
                                      "from 0: {}",
                                      templateName, kind_.componentClass, kind_.field, v.dump()));
        out = v.get<int>();
        return true;
    }
    bool Failed(std::string message) {
        error = std::move(message);
        return false;
    }

    const IdGenerator::IdKind& kind_;
    const platform::TemplateSource* templates_;
};

// Gives the copy at `site` its id through its placement's overrides: the
// override of that object's component when there is one, else a new one.
bool WriteOverride(const Site& site, const IdGenerator::IdKind& kind, int id, std::string& error) {
    Json& placement = *site.placement;
    if (!placement.contains("overrides")) placement["overrides"] = Json::array();
    Json& overrides = placement["overrides"];
    if (!overrides.is_array()) {
        error = fmt::format("{}: \"overrides\" is not a list", site.where);
        return false;
    }
    const std::string at = NormalPath(site.pathInCopy);
    for (Json& ov : overrides) {
        // An override of this component that sets only other fields matches too, so the id joins
        // those fields instead of starting a second override for the same object.
        const bool same =
            ov.is_object() && ov.contains("component") && ov["component"] == kind.componentClass &&
            ov.contains("fields") && ov["fields"].is_object() &&
            NormalPath(ov.contains("path") && ov["path"].is_string() ? ov["path"].get<std::string>()
                                                                     : "") == at;
        if (!same) continue;
        ov["fields"][std::string(kind.field)] = id;
        return true;
    }
    Json ov = Json::object();
    // The root's override has no path, which OverridePath reads back as "".
    if (!site.pathInCopy.empty()) ov["path"] = site.pathInCopy;
    ov["component"] = kind.componentClass;
    ov["fields"] = Json::object({{std::string(kind.field), id}});
    overrides.push_back(std::move(ov));
    return true;
}

} // namespace

// Keeps the first holder of each id and draws new ones for later holders and for empty entries.
// With {5, 5, none} and a bound of 10, the first stays 5, the second may become 7, the third gets
// a number other than 5 and 7, and `rewritten` is 2. An id already present is kept even if it lies
// outside the range.
IdGenerator::Result IdGenerator::AssignUniqueIds(std::vector<std::optional<int>>& ids,
                                                 int upperBound, platform::Random& random) {
    Result result;
    result.found = static_cast<int>(ids.size());
    // This check also guarantees that the drawing below can end: before each draw `taken` holds
    // fewer numbers than there are ids, so at least one number under the bound is free.
    if (upperBound <= 0 || ids.size() > static_cast<std::size_t>(upperBound)) {
        result.ok = false;
        result.error = fmt::format("{} ids do not fit in [0, {})", ids.size(), upperBound);
        return result;
    }
    // Filled with all the old ids before any draw, so a new id cannot equal one that appears
    // further down the list.
    std::unordered_set<int> taken;
    for (const auto& id : ids)
        if (id) taken.insert(*id);
    std::unordered_set<int> kept;
    for (auto& id : ids) {
        // The insertion fails for an id that was seen before, which sends the repeated holder on
        // to the draw.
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
                                            platform::Random& random,
                                            const platform::TemplateSource* templates) {
    if (!document.is_object() || !document.contains("objects"))
        return {false, "a scene file is an object with a list \"objects\"", 0, 0, {}};
    SiteWalk walk(kind, templates);
    if (!walk.WalkList(document["objects"], "")) return {false, walk.error, 0, 0, {}};
    std::vector<Site>& sites = walk.sites;
    // Stays parallel to `sites`: entry i is the present id of site i, empty when it has none.
    std::vector<std::optional<int>> ids;
    for (const Site& s : sites) {
        // The value of a copy's id was read and checked during the walk.
        if (!s.fields) {
            ids.push_back(s.id);
            continue;
        }
        if (!s.fields->is_object())
            return {false,
                    fmt::format("{}: a component's \"fields\" is not an object", s.where),
                    0,
                    0,
                    {}};
        if (!s.fields->contains(kind.field)) {
            ids.emplace_back();
            continue;
        }
        const platform::Json& v = (*s.fields)[std::string(kind.field)];
        if (!v.is_number_integer() || v.get<std::int64_t>() < std::numeric_limits<int>::min() ||
            v.get<std::int64_t>() > std::numeric_limits<int>::max())
            return {false,
                    fmt::format("{}: a {} has a {} that is not a whole number: {}", s.where,
                                kind.componentClass, kind.field, v.dump()),
                    0,
                    0,
                    {}};
        ids.emplace_back(v.get<int>());
    }
    // Comparing with this snapshot shows which sites changed; after a successful assignment no
    // entry of `ids` is empty.
    const std::vector<std::optional<int>> before = ids;
    Result result = AssignUniqueIds(ids, kind.upperBound, random);
    if (!result.ok) return result;
    // Looks through all sites before the first id is written, so this failure leaves the ids in
    // the document as they were. Such a component is acceptable as long as it can keep its
    // template's id.
    for (std::size_t i = 0; i < sites.size(); ++i) {
        if (ids[i] == before[i] || sites[i].fields || sites[i].overridable) continue;
        return {false,
                fmt::format("{} (template {}): a second {} on one object cannot be given an id of "
                            "its own by an override",
                            sites[i].where, sites[i].templateName, kind.componentClass),
                result.found,
                0,
                {}};
    }
    for (std::size_t i = 0; i < sites.size(); ++i) {
        const Site& s = sites[i];
        // Ids written in the scene are stored even when unchanged, which has no effect on them. A
        // copy gets an override only when its id differs, so copies that keep their template's id
        // add nothing to the file.
        if (s.fields) {
            (*s.fields)[std::string(kind.field)] = *ids[i];
        } else if (ids[i] != before[i] && !WriteOverride(s, kind, *ids[i], result.error)) {
            result.ok = false;
            result.rewritten = 0;
            result.changes.clear();
            return result;
        }
        if (ids[i] == before[i]) continue;
        result.changes.push_back(
            fmt::format("{}{}: {} -> {}{}", s.where.empty() ? "<unnamed>" : s.where,
                        s.fields ? "" : fmt::format(" (template {})", s.templateName),
                        before[i] ? std::to_string(*before[i]) : "none", *ids[i],
                        s.fields ? "" : ", written as an override"));
    }
    return result;
}

IdGenerator::Result IdGenerator::RewriteIdsInFile(const std::filesystem::path& file,
                                                  const IdKind& kind, platform::Random& random,
                                                  const platform::TemplateSource* templates) {
    platform::Json document;
    if (auto r = platform::ReadJsonFile(file, document); !r) return {false, r.error, 0, 0, {}};
    Result result = RewriteIds(document, kind, random, templates);
    // When no id changed the file is not touched, so its formatting stays as it was.
    if (!result.ok || result.rewritten == 0) return result;

    // The new text goes to a temporary file in the same directory, and a rename then puts it in
    // place. A failed write therefore leaves the scene file intact.
    std::filesystem::path temporary = file;
    temporary += ".ids-tmp";
    {
        // The enclosing block closes the stream before the rename below. Binary mode keeps line
        // ends as "\n" on each platform.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << document.dump(2) << '\n';
        // Pushes buffered text out so that a late write error shows in the test that follows,
        // which also catches a file that could not be opened.
        out.flush();
        if (!out) {
            std::error_code ec;
            std::filesystem::remove(temporary, ec);
            return {false, fmt::format("cannot write {}", temporary.string()), result.found, 0, {}};
        }
    }
    std::error_code ec;
    // With an error code the call reports failure through `ec` and does not throw, so it can be
    // returned as a Result.
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return {false,
                fmt::format("cannot replace {}: {}", file.string(), ec.message()),
                result.found,
                0,
                {}};
    }
    return result;
}

} // namespace Corvane
