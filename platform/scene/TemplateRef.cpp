/*
 * Implements a non-owning pointer to a template that may be null; a null one reports an empty
 * name.
 */
#include "platform/scene/TemplateRef.h"

#include "platform/scene/Template.h"

namespace platform {

TemplateRef::TemplateRef(const Template* target) : template_(target) {}

const std::string& TemplateRef::name() const {
    static const std::string kNone;
    return template_ ? template_->name() : kNone;
}

} // namespace platform
