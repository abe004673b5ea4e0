/*
 * Turns JSON asset files into named objects, with a load that either succeeds as a whole or
 * changes nothing. Control narrows from a directory to a sorted file list, to parsed documents, to
 * LoadParsed, which does the work in four ordered steps: create, read fields, check, add. Until
 * the last step new assets live in a local list, and field reading sees them through a lookup that
 * joins that list with the library. Bad entries come back as a LoadResult whose message names the
 * file and, if the text is at hand, the line.
 */
#include "platform/scene/AssetLibrary.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/JsonLocator.h"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>

namespace platform {

LoadResult AssetLibrary::LoadDirectory(const std::filesystem::path& directory) {
    std::error_code ec;
    // A path that exists but is not a directory ends here too, with success and nothing loaded.
    if (!std::filesystem::is_directory(directory, ec)) return LoadResult::Ok();
    std::vector<std::filesystem::path> files;
    // A default-constructed iterator marks the end. Stepping with increment(ec) reports a failure
    // through ec where ++ would throw.
    for (auto it = std::filesystem::recursive_directory_iterator(directory, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // The comparison is case sensitive, so a file ending in ".JSON" is passed over.
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    }
    // A listing error also ends the loop, so ec has to be tested here to tell a finished walk from
    // a broken one. Without this a partial list would be loaded as if it were complete.
    if (ec)
        return LoadResult::Fail(
            fmt::format("{}: cannot list: {}", directory.string(), ec.message()));
    // Directory iteration has no specified order. Sorting makes loads repeatable, including which
    // of two files with the same asset name gets the error.
    std::sort(files.begin(), files.end());
    return LoadFiles(files);
}

// Reads and parses all files before creating an asset, and gives up at the first that fails.
// Documents and texts grow together, so one index serves both when a message needs its line.
LoadResult AssetLibrary::LoadFiles(const std::vector<std::filesystem::path>& files) {
    std::vector<std::pair<std::string, Json>> documents;
    std::vector<std::string> texts;
    for (const auto& file : files) {
        Json doc;
        std::string text;
        if (auto r = ReadJsonFile(file, doc, text); !r) return r;
        documents.emplace_back(file.string(), std::move(doc));
        texts.push_back(std::move(text));
    }
    return LoadDocuments(documents, texts);
}

LoadResult AssetLibrary::LoadDocuments(const std::vector<std::pair<std::string, Json>>& documents,
                                       const std::vector<std::string>& texts) {
    // An error of the JSON library (a value of a type no check expected) fails
    // the load like any other; nothing was added yet.
    try {
        // The new assets belong to a local vector inside LoadParsed, so an exception passing
        // through frees them.
        return LoadParsed(documents, texts);
    } catch (const Json::exception& e) {
        return LoadResult::Fail(fmt::format("asset files: {}", e.what()));
    }
}

LoadResult AssetLibrary::LoadParsed(const std::vector<std::pair<std::string, Json>>& documents,
                                    const std::vector<std::string>& texts) {
    // "FILE:LINE" for a value of document `d` (the line when its text is known).
    const auto at = [&](std::size_t d, const Json* node, const std::vector<JsonStep>& below = {}) {
        std::string out = documents[d].first;
        // The texts may be fewer than the documents, or absent as in the default argument; the
        // message then has the file name alone.
        if (d >= texts.size()) return out;
        if (const auto line = LineOfValue(documents[d].second, texts[d], node, below))
            out.append(":").append(std::to_string(*line));
        return out;
    };
    // An asset on its way into the library. `file` and `entry` point into the caller's documents,
    // which stay alive and unchanged for the whole call; `asset` is the owner until step 4.
    struct Pending {
        const std::string* file;
        const Json* entry;
        std::size_t document;
        const ClassInfo* type;
        std::unique_ptr<Asset> asset;
    };
    std::vector<Pending> pending;
    std::map<std::string, std::string, std::less<>> newNames; // name -> file

    // 1. Create every asset, checking the entry's form, type and name.
    for (std::size_t d = 0; d < documents.size(); ++d) {
        const Json& doc = documents[d].second;
        const auto& file = documents[d].first;
        std::vector<const Json*> entries;
        // The key "assets" is what makes a document a list, and an empty list is valid and adds
        // nothing. Anything else counts as one entry, so a bare array at the top is refused below
        // as not being an object.
        if (doc.is_object() && doc.contains("assets")) {
            if (!doc["assets"].is_array() || doc.size() != 1)
                return LoadResult::Fail(fmt::format(
                    "{}: an asset file holds \"assets\": [...] and nothing else", file));
            for (const auto& e : doc["assets"])
                entries.push_back(&e);
        } else {
            entries.push_back(&doc);
        }
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const Json& e = *entries[i];
            // Only for messages: finding the line scans the text.
            const auto where = [&, d, i] {
                // An entry from a list gets its index, counted from 0, as in "items.json:7: asset
                // 2".
                return entries.size() > 1 || doc.contains("assets")
                           ? fmt::format("{}: asset {}", at(d, &e), i)
                           : at(d, &e);
            };
            if (!e.is_object())
                return LoadResult::Fail(
                    fmt::format("{}: expected an object, got {}", where(), DescribeJson(e)));
            // Refusing unknown keys turns a slip such as "field" for "fields" into an error
            // instead of an asset left with its defaults.
            for (auto it = e.begin(); it != e.end(); ++it)
                if (it.key() != "type" && it.key() != "name" && it.key() != "fields")
                    return LoadResult::Fail(
                        fmt::format("{}: unknown key \"{}\" (an asset has type, name and fields)",
                                    where(), it.key()));
            if (!e.contains("type") || !e["type"].is_string())
                return LoadResult::Fail(
                    fmt::format("{}: \"type\" must name an asset class", where()));
            if (!e.contains("name") || !e["name"].is_string() ||
                e["name"].get<std::string>().empty())
                return LoadResult::Fail(
                    fmt::format("{}: \"name\" must be a non-empty string", where()));
            const std::string& typeName = e["type"].get_ref<const std::string&>();
            const std::string& name = e["name"].get_ref<const std::string&>();
            const ClassInfo* type = registry_.Find(typeName);
            // File content must not reach the assertion in CreateAsset, so components, records and
            // abstract classes are turned away here with a message.
            if (!type || type->kind() != ClassKind::Asset || type->abstract())
                return LoadResult::Fail(fmt::format("{}: asset \"{}\": unknown asset type \"{}\"",
                                                    where(), name, typeName));
            // Checks both the library and this load, so two entries of one file clash as well.
            // Only names of this load have a file on record to put in the message.
            if (assets_.contains(name) || newNames.contains(name))
                return LoadResult::Fail(fmt::format(
                    "{}: asset \"{}\": the name is already taken (by {})", where(), name,
                    newNames.contains(name) ? newNames.find(name)->second : "an earlier load"));
            newNames.emplace(name, file);
            auto asset = type->CreateAsset();
            // The name has to be set before step 2, because the lookup there compares assetName().
            asset->SetAssetName(name);
            pending.push_back({&file, &e, d, type, std::move(asset)});
        }
    }

    // 2. Read the fields, with every new asset findable by name.
    struct Lookup : AssetSource {
        const AssetLibrary* library;
        const std::vector<Pending>* pending;
        Asset* FindAsset(std::string_view name) const override {
            // Step 1 keeps the two sets of names apart, so asking the library first cannot hide a
            // new asset. Entries later in the load, and the asset being read itself, are found
            // too.
            if (Asset* a = library->FindAsset(name)) return a;
            for (const auto& p : *pending)
                if (p.asset->assetName() == name) return p.asset.get();
            return nullptr;
        }
    } lookup;
    lookup.library = this;
    lookup.pending = &pending;
    for (auto& p : pending) {
        // Without "fields" the asset keeps the values it was constructed with, but still goes
        // through the checks of step 3.
        if (!p.entry->contains("fields")) continue;
        FieldContext ctx;
        ctx.registry = &registry_;
        ctx.assets = &lookup;
        if (!p.type->ReadFields(*p.asset, (*p.entry)["fields"], ctx))
            return LoadResult::Fail(
                fmt::format("{}: asset \"{}\", field \"{}\": {}",
                            at(p.document, &(*p.entry)["fields"], ctx.errorSteps()),
                            p.asset->assetName(), ctx.errorPath(), ctx.errorMessage()));
    }
    // 3. The checks of each class, with every field read.
    for (auto& p : pending) {
        FieldContext ctx;
        ctx.registry = &registry_;
        if (p.type->CheckObject(*p.asset, ctx)) continue;
        const std::string where = at(p.document, p.entry);
        // An empty path means that the check blamed the asset as a whole, so the message leaves
        // the field part out.
        if (ctx.errorPath().empty())
            return LoadResult::Fail(fmt::format("{}: asset \"{}\": {}", where, p.asset->assetName(),
                                                ctx.errorMessage()));
        return LoadResult::Fail(fmt::format("{}: asset \"{}\", field \"{}\": {}", where,
                                            p.asset->assetName(), ctx.errorPath(),
                                            ctx.errorMessage()));
    }

    // 4. Only now do they join the library.
    for (auto& p : pending) {
        std::string name = p.asset->assetName();
        // Moving the unique_ptr leaves the object where it is, so pointers that fields obtained
        // from the lookup in step 2 stay valid.
        assets_.emplace(std::move(name), std::move(p.asset));
    }
    return LoadResult::Ok();
}

Asset* AssetLibrary::FindAsset(std::string_view name) const {
    // The map's std::less<> compares a string_view with the keys directly, without building a
    // string. The library keeps ownership of the result.
    const auto it = assets_.find(name);
    return it == assets_.end() ? nullptr : it->second.get();
}

} // namespace platform
