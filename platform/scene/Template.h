#pragma once
// Template: a reusable object tree kept in a file of its own, parsed and checked
// when its library loads it. TemplateLibrary::Instantiate copies it into a scene.

#include "platform/scene/FieldContext.h"

#include <string>

namespace platform {

class Template {
public:
    // `document` is the whole file ({"object": {...}}); `text` its text, or
    // empty when it was not read from a file.
    Template(std::string name, std::string file, Json document, std::string text = {})
        : name_(std::move(name)), file_(std::move(file)), document_(std::move(document)),
          text_(std::move(text)) {}

    // The name scenes and fields use for it.
    const std::string& name() const { return name_; }
    // The file it was read from, for messages.
    const std::string& file() const { return file_; }
    // The root object, in the scene-file object form.
    const Json& root() const { return document_["object"]; }
    const Json& document() const { return document_; }
    const std::string& text() const { return text_; }

private:
    std::string name_;
    std::string file_;
    Json document_;
    std::string text_;
};

} // namespace platform
