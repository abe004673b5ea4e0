#pragma once
// Template: a reusable object tree kept in a file of its own, parsed and checked
// when its library loads it. TemplateLibrary::Instantiate copies it into a scene.

#include "platform/scene/FieldContext.h"

#include <string>

namespace platform {

class Template {
public:
    Template(std::string name, std::string file, Json root)
        : name_(std::move(name)), file_(std::move(file)), root_(std::move(root)) {}

    // The name scenes and fields use for it.
    const std::string& name() const { return name_; }
    // The file it was read from, for messages.
    const std::string& file() const { return file_; }
    // The root object, in the scene-file object form.
    const Json& root() const { return root_; }

private:
    std::string name_;
    std::string file_;
    Json root_;
};

} // namespace platform
