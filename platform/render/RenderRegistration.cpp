#include "platform/render/RenderRegistration.h"

#include "platform/render/DirectionalLight.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelRenderer.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.AddAbstract<RenderComponent>("RenderComponent");
    registry.Add<MeshRenderer>("MeshRenderer")
        .Base<RenderComponent>()
        .Field("shape", &MeshRenderer::shape)
        .Field("size", &MeshRenderer::size)
        .Field("offset", &MeshRenderer::offset)
        .Field("color", &MeshRenderer::color);
    registry.Add<ModelRenderer>("ModelRenderer")
        .Base<RenderComponent>()
        .Field("model", &ModelRenderer::model)
        .Field("scale", &ModelRenderer::scale)
        .Field("offset", &ModelRenderer::offset)
        .Field("tint", &ModelRenderer::tint);
    registry.Add<DirectionalLight>("DirectionalLight")
        .Field("color", &DirectionalLight::color)
        .Field("intensity", &DirectionalLight::intensity)
        .Field("ambient", &DirectionalLight::ambient);
}

} // namespace platform
