// LoadBuilder, after everything is created: every field is read, with its
// references resolved, then each object's place in the world and each
// component's class checks are checked.
#include "platform/scene/LoadBuilder.h"

#include "platform/core/Scene.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ObjectPath.h"
#include "platform/scene/SceneLoader.h"

#include <cmath>

namespace platform {

// Finishes a load once the whole tree exists. ReadFields works through reads_ in the order it was
// queued, so a placement's overrides are read after the template's own fields for the same
// component. CheckBuilt then goes over made_ twice, first for the world matrix of each object and
// then for the checks of each component's class, so class checks run only when all matrices are
// within bounds. Both stop at the first failure with the error set.
bool LoadBuilder::ReadFields() {
    for (const PendingRead& r : reads_) {
        // The resolver is made anew for each read, because neighbouring entries can come from
        // different scopes: a template's fields look inside their copy, an override's fields in
        // the placing file.
        LoadScopeResolver resolver(*r.scope);
        FieldContext ctx;
        ctx.registry = &registry_;
        ctx.objects = &resolver;
        ctx.assets = assets_;
        ctx.templates = templates_;
        if (!r.type->ReadFields(*r.component, *r.fields, ctx)) {
            // The steps lead from the fields object down to the value that failed. They must be
            // set before LineSuffix, which turns them into a line.
            AtNode(*r.fields, *r.scope, ctx.errorSteps());
            const std::string where = r.file + LineSuffix(r.file);
            const std::string objectPath = ObjectPath(r.component->object());
            const std::string component = registry_.NameOf(typeid(*r.component));
            if (ctx.errorPath().empty())
                error = fmt::format("{}: object \"{}\", component \"{}\": {}", where, objectPath,
                                    component, ctx.errorMessage());
            else
                error = fmt::format("{}: object \"{}\", component \"{}\", field \"{}\": {}", where,
                                    objectPath, component, ctx.errorPath(), ctx.errorMessage());
            return false;
        }
    }
    return true;
}

bool LoadBuilder::CheckBuilt() {
    for (const Made& m : made_) {
        if (m.component) continue;
        // Every object's world matrix stays finite and within the world's
        // bounds, however its ancestors scale and move it: physics, navigation
        // and drawing take positions and sizes from it.
        const Mat4 world = m.object->transform().localToWorld();
        // The first three columns hold the scaled axes and the fourth the translation; the last
        // row is skipped, since it holds no position or scale. Parents multiply in: a child at x =
        // 50 under an unrotated parent at the origin with scale 1000 is tested as 50000.
        for (int col = 0; col < 4; ++col) {
            for (int row = 0; row < 3; ++row) {
                const float v = world[col][row];
                if (std::isfinite(v) && std::fabs(v) <= kMaxWorldCoordinate) continue;
                AtNode(*m.node, *m.scope);
                return Fail(m.scope->file, ObjectPath(*m.object),
                            fmt::format("its position or scale in the world ({}) is beyond {} "
                                        "(see position and scale, its own and its parents')",
                                        v, kMaxWorldCoordinate));
            }
        }
    }
    for (const Made& m : made_) {
        if (!m.component) continue;
        FieldContext ctx;
        ctx.registry = &registry_;
        // Unlike in ReadFields, the context carries only the registry: no resolver, assets or
        // templates.
        if (m.type->CheckObject(*m.component, ctx)) continue;
        AtNode(*m.node, *m.scope);
        const std::string component = registry_.NameOf(typeid(*m.component));
        // An empty path means the failure belongs to the component as a whole, so the message
        // names no field.
        if (ctx.errorPath().empty())
            return Fail(m.scope->file, ObjectPath(*m.object), ctx.errorMessage(), component);
        error = fmt::format("{}{}: object \"{}\", component \"{}\", field \"{}\": {}",
                            m.scope->file, LineSuffix(m.scope->file), ObjectPath(*m.object),
                            component, ctx.errorPath(), ctx.errorMessage());
        return false;
    }
    return true;
}

} // namespace platform
