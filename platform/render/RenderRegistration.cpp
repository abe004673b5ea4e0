/*
 * Describes the render components to the registry, tying each field name used in scene files to
 * the C++ member that holds its value. One function makes all the entries, starting with the
 * shared base, which the drawable components then name through Base. The strings are part of the
 * scene format: a renamed member needs only its pointer changed here, while a renamed string no
 * longer matches scenes already written.
 */
#include "platform/render/RenderRegistration.h"

#include "platform/render/BlobShadow.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/FigureRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelRenderer.h"
#include "platform/render/PartsRenderer.h"
#include "platform/render/ProceduralMotion.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

void RegisterRenderComponents(ComponentRegistry& registry) {
    // Abstract because AppendParts is pure virtual, so no instance can be made. The member is
    // called isStatic since "static" is a C++ keyword; the scene name has no such limit.
    registry.AddAbstract<RenderComponent>("RenderComponent")
        .Field("static", &RenderComponent::isStatic);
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
    // A record, not a component: ModelPart is a plain struct that does not derive from Component
    // and serves as the element type of the "parts" list below.
    registry.AddRecord<ModelPart>("ModelPart")
        .Field("shape", &ModelPart::shape)
        .Field("offset", &ModelPart::offset)
        .Field("size", &ModelPart::size)
        .Field("rotation", &ModelPart::rotation)
        .Field("color", &ModelPart::color);
    // "packedShapes" and "packed" must be written together, 13 numbers for each shape, and
    // "copies" in groups of four. No rule here ties their lengths; PartsRenderer compares them in
    // Start.
    registry.Add<PartsRenderer>("PartsRenderer")
        .Base<RenderComponent>()
        .Field("parts", &PartsRenderer::parts)
        .Field("packedShapes", &PartsRenderer::packedShapes)
        .Field("packed", &PartsRenderer::packed)
        .Field("scale", &PartsRenderer::scale)
        .Field("copies", &PartsRenderer::copies);
    registry.Add<FigureRenderer>("FigureRenderer")
        .Base<RenderComponent>()
        .Field("scale", &FigureRenderer::scale)
        .Field("offset", &FigureRenderer::offset)
        .Field("skin", &FigureRenderer::skin)
        .Field("shirt", &FigureRenderer::shirt)
        .Field("trousers", &FigureRenderer::trousers)
        .Field("hair", &FigureRenderer::hair)
        .Field("hat", &FigureRenderer::hat)
        .Field("headScale", &FigureRenderer::headScale, AtLeast(0))
        .Field("toolSlot", &FigureRenderer::toolSlot)
        .Field("toolRotation", &FigureRenderer::toolRotation);
    // The strength is declared as a fraction from 0 to 1, and the radius as zero or more.
    registry.Add<BlobShadow>("BlobShadow")
        .Base<RenderComponent>()
        .Field("radius", &BlobShadow::radius, AtLeast(0))
        .Field("strength", &BlobShadow::strength, Between(0, 1))
        .Field("offset", &BlobShadow::offset)
        .Field("color", &BlobShadow::color);
    // The light is registered without Base<RenderComponent>, so this entry does not give it the
    // "static" field.
    registry.Add<DirectionalLight>("DirectionalLight")
        .Field("color", &DirectionalLight::color)
        .Field("intensity", &DirectionalLight::intensity, AtLeast(0))
        .Field("ambient", &DirectionalLight::ambient)
        .Field("groundAmbient", &DirectionalLight::groundAmbient);
    // Also without the render base: it moves an object and draws nothing itself. The three state
    // lists hold names, which the component hashes in Awake and checks again in Start; changing a
    // list later has no effect until they are hashed again. "hitTime" is a share of the clip, not
    // seconds: 0.5 puts the peak of the swing halfway through. "swingPart" may be left out, and
    // then the component's own object swings.
    registry.Add<ProceduralMotion>("ProceduralMotion")
        .Field("walkStates", &ProceduralMotion::walkStates)
        .Field("bobHeight", &ProceduralMotion::bobHeight)
        .Field("stepsPerPlay", &ProceduralMotion::stepsPerPlay)
        .Field("attackStates", &ProceduralMotion::attackStates)
        .Field("swingPart", &ProceduralMotion::swingPart)
        .Field("swingAngle", &ProceduralMotion::swingAngle)
        .Field("swingAxis", &ProceduralMotion::swingAxis)
        .Field("hitTime", &ProceduralMotion::hitTime, Between(0, 1))
        .Field("strideAngle", &ProceduralMotion::strideAngle)
        .Field("armSwingAngle", &ProceduralMotion::armSwingAngle)
        .Field("cheerStates", &ProceduralMotion::cheerStates)
        .Field("hopHeight", &ProceduralMotion::hopHeight)
        .Field("hopsPerPlay", &ProceduralMotion::hopsPerPlay)
        .Field("cheerArmAngle", &ProceduralMotion::cheerArmAngle);
}

} // namespace platform
