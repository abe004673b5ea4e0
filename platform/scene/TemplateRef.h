#pragma once
// TemplateRef: a field that names a template, a reusable object tree kept in a
// file of its own (see TemplateLibrary). In files it is the template's name (or
// null); code copies the tree with TemplateLibrary::Instantiate.

#include <string>

namespace platform {

class Template;

class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(const Template* target);

    const Template* get() const { return template_; }
    explicit operator bool() const { return template_ != nullptr; }
    // The template's name, empty when it names none.
    const std::string& name() const;
    bool operator==(const TemplateRef&) const = default;

private:
    const Template* template_ = nullptr;
};

} // namespace platform
