#pragma once
// The piece templates of one resource kind.

#include "framework/ResourceTypes.h"

#include "platform/scene/TemplateRef.h"

namespace game {

struct ResourceSpawnerConfiguration {
    Corvane::ResourceType ResourceType = Corvane::ResourceType::Wood;
    platform::TemplateRef ResourcePrefab;     // the counted piece, a DroppedResource
    platform::TemplateRef FakeResourcePrefab; // the visual-only piece, a MonoPooled
};

} // namespace game
