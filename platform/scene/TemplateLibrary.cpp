/*
 * Reads template files, checks each one by building it, and keeps them for lookup by name. A
 * directory load turns its files into named documents and hands them on as one batch. The batch
 * goes through shape and name checks, then a trial build in a throwaway scene, and only then joins
 * the library. A failure at any stage returns before the library's map is touched, so a batch is
 * added whole or not at all.
 */
#include "platform/scene/TemplateLibrary.h"

#include "platform/core/Engine.h"
#include "platform/scene/SceneLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>

namespace platform {

LoadResult TemplateLibrary::LoadDirectory(const std::filesystem::path& directory) {
    std::error_code ec;
    // A missing directory counts as having no templates, not as an error.
    if (!std::filesystem::is_directory(directory, ec)) return LoadResult::Ok();
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::directory_iterator(directory, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    if (ec)
        return LoadResult::Fail(
            fmt::format("{}: cannot list: {}", directory.string(), ec.message()));
    // Directory iteration order is unspecified; sorting makes the load order, and so which failure
    // is reported first, repeatable.
    std::sort(files.begin(), files.end());
    std::vector<Source> sources;
    for (const auto& f : files) {
        // The file stem becomes the template's name: door.json is placed as "door".
        Source s{f.stem().string(), f.string(), {}, {}};
        if (auto r = ReadJsonFile(f, s.document, s.text); !r) return r;
        sources.push_back(std::move(s));
    }
    return LoadDocuments(std::move(sources));
}

LoadResult TemplateLibrary::LoadDocuments(std::vector<Source> sources) {
    std::vector<std::unique_ptr<Template>> added;
    for (auto& s : sources) {
        // Template::root() indexes "object" on a const document, so the key must be known to exist
        // before a Template is made.
        if (!s.document.is_object() || s.document.size() != 1 || !s.document.contains("object") ||
            !s.document["object"].is_object())
            return LoadResult::Fail(fmt::format(
                "{}: a template file is {{\"object\": {{...}}}} with one object tree", s.file));
        if (s.document["object"].contains("template"))
            return LoadResult::Fail(
                fmt::format("{}: a template's root cannot itself be a placed template", s.file));
        // A name must be new both to the library and to this batch, whose templates are not in
        // templates_ yet.
        const bool taken = templates_.contains(s.name) ||
                           std::any_of(added.begin(), added.end(),
                                       [&](const auto& t) { return t->name() == s.name; });
        if (taken)
            return LoadResult::Fail(
                fmt::format("{}: a template named \"{}\" already exists", s.file, s.name));
        added.push_back(
            std::make_unique<Template>(s.name, s.file, std::move(s.document), std::move(s.text)));
    }

    // Check each by building it in a scene of its own, with the new templates
    // findable (they may place each other).
    struct Lookup : TemplateSource {
        const TemplateLibrary* library;
        const std::vector<std::unique_ptr<Template>>* added;
        const Template* FindTemplate(std::string_view name) const override {
            if (const Template* t = library->FindTemplate(name)) return t;
            for (const auto& t : *added)
                if (t->name() == name) return t.get();
            return nullptr;
        }
    } lookup;
    lookup.library = this;
    lookup.added = &added;
    Engine scratch;
    scratch.log().SetQuiet(true);
    const SceneLoader loader(registry_, assets_, &lookup);
    // Checking starts only once the whole batch is in `added`, so a template may place one that
    // sorts after it.
    for (const auto& t : added)
        if (auto r = loader.Check(scratch.scene(), *t); !r) return r;

    for (auto& t : added) {
        std::string name = t->name();
        templates_.emplace(std::move(name), std::move(t));
    }
    return LoadResult::Ok();
}

const Template* TemplateLibrary::FindTemplate(std::string_view name) const {
    const auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : it->second.get();
}

} // namespace platform
