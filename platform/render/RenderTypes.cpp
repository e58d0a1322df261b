/*
 * Describes the render components, their enums, settings structs and resource loaders to the
 * TypeRegistry under text names. Plain members are bound with Field, values that go through a
 * setter with Property, and actions with Operation. Resources and enums come first, then the types
 * whose members use them. Where a registered name and its member differ, the string given here is
 * the one the registry receives.
 */
#include "platform/render/RenderTypes.h"

#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/TypeRegistry.h"

namespace platform {

void RegisterRenderTypes(TypeRegistry& r) {
    // The loaders return the cached object for a path, so components given the same path share one
    // material, controller or profile; an unreadable file gives null.
    r.Resource(&RenderAssets::LoadMaterial);
    r.Resource(&RenderAssets::LoadController);
    r.Resource(&RenderAssets::LoadProfile);

    r.Enum<PrimitiveType>("PrimitiveType", {{"Cube", PrimitiveType::Cube},
                                            {"Quad", PrimitiveType::Quad},
                                            {"Sphere", PrimitiveType::Sphere},
                                            {"Cylinder", PrimitiveType::Cylinder}});
    r.Enum<LightType>("LightType",
                      {{"Directional", LightType::Directional}, {"Point", LightType::Point}, {"Spot", LightType::Spot}});
    r.Enum<ParticleShape>("ParticleShape",
                          {{"Sphere", ParticleShape::Sphere}, {"Box", ParticleShape::Box}, {"Cone", ParticleShape::Cone}});
    r.Enum<AnimatorUpdateMode>("AnimatorUpdateMode", {{"Normal", AnimatorUpdateMode::Normal},
                                                      {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}});

    // Aspect is the exception among the camera's values: it goes through SetAspect, not into a
    // member directly.
    r.Register<Camera>("Camera")
        .Field("Orthographic", &Camera::Orthographic)
        .Field("FieldOfView", &Camera::FieldOfView)
        .Field("OrthographicSize", &Camera::OrthographicSize)
        .Field("NearClipPlane", &Camera::NearClipPlane)
        .Field("FarClipPlane", &Camera::FarClipPlane)
        .Field("BackgroundColor", &Camera::BackgroundColor)
        .Field("CullingMask", &Camera::CullingMask)
        .Field("Depth", &Camera::Depth)
        .Property("Aspect", &Camera::SetAspect);

    // Material is declared once, on the base, and not repeated for the mesh and sprite renderers
    // below. It goes through SetSharedMaterial, in keeping with loaded materials being shared.
    r.RegisterBase<Renderer>("Renderer").Property("Material", &Renderer::SetSharedMaterial);
    r.Register<MeshRenderer>("MeshRenderer").Property("Mesh", &MeshRenderer::SetPrimitive);
    // The name "Color" stands for the member SpriteColor; Light does the same below with
    // LightColor.
    r.Register<SpriteRenderer>("SpriteRenderer")
        .Field("Sprite", &SpriteRenderer::Sprite)
        .Field("Color", &SpriteRenderer::SpriteColor)
        .Field("FlipX", &SpriteRenderer::FlipX)
        .Field("FlipY", &SpriteRenderer::FlipY)
        .Field("Size", &SpriteRenderer::Size);
    r.Register<LineRenderer>("LineRenderer")
        .Field("Positions", &LineRenderer::Positions)
        .Field("UseWorldSpace", &LineRenderer::UseWorldSpace)
        .Field("Loop", &LineRenderer::Loop)
        .Field("StartWidth", &LineRenderer::StartWidth)
        .Field("EndWidth", &LineRenderer::EndWidth)
        .Field("StartColor", &LineRenderer::StartColor)
        .Field("EndColor", &LineRenderer::EndColor);

    r.Register<Light>("Light")
        .Field("Type", &Light::Type)
        .Field("Color", &Light::LightColor)
        .Field("Intensity", &Light::Intensity)
        .Field("Range", &Light::Range)
        .Field("SpotAngle", &Light::SpotAngle);

    // Registered ahead of ParticleSystemSettings, whose Bursts is a list of these.
    r.Struct<ParticleBurst>("ParticleBurst").Field("Time", &ParticleBurst::Time).Field("Count", &ParticleBurst::Count);
    // The names repeat the struct's members by hand, so a member added there needs its own Field
    // line here to be registered.
    r.Struct<ParticleSystemSettings>("ParticleSystemSettings")
        .Field("Duration", &ParticleSystemSettings::Duration)
        .Field("Looping", &ParticleSystemSettings::Looping)
        .Field("PlayOnAwake", &ParticleSystemSettings::PlayOnAwake)
        .Field("MaxParticles", &ParticleSystemSettings::MaxParticles)
        .Field("StartLifetime", &ParticleSystemSettings::StartLifetime)
        .Field("StartSpeed", &ParticleSystemSettings::StartSpeed)
        .Field("StartSize", &ParticleSystemSettings::StartSize)
        .Field("StartColor", &ParticleSystemSettings::StartColor)
        .Field("GravityModifier", &ParticleSystemSettings::GravityModifier)
        .Field("SimulateInWorldSpace", &ParticleSystemSettings::SimulateInWorldSpace)
        .Field("UseUnscaledTime", &ParticleSystemSettings::UseUnscaledTime)
        .Field("RandomSeed", &ParticleSystemSettings::RandomSeed)
        .Field("RateOverTime", &ParticleSystemSettings::RateOverTime)
        .Field("Bursts", &ParticleSystemSettings::Bursts)
        .Field("Shape", &ParticleSystemSettings::Shape)
        .Field("Radius", &ParticleSystemSettings::Radius)
        .Field("Angle", &ParticleSystemSettings::Angle)
        .Field("BoxSize", &ParticleSystemSettings::BoxSize)
        .Field("SizeOverLifetimeEnabled", &ParticleSystemSettings::SizeOverLifetimeEnabled)
        .Field("SizeOverLifetime", &ParticleSystemSettings::SizeOverLifetime)
        .Field("ColorOverLifetimeEnabled", &ParticleSystemSettings::ColorOverLifetimeEnabled)
        .Field("ColorOverLifetime", &ParticleSystemSettings::ColorOverLifetime);
    // The particle values sit one level down, under Settings, as one struct. The unary + turns
    // each captureless lambda into a plain function pointer, from which a template can deduce the
    // parameter types; it could not do so from the lambda itself.
    r.Register<ParticleSystem>("ParticleSystem")
        .Field("Settings", &ParticleSystem::Settings)
        .Field("DestroyWhenFinished", &ParticleSystem::DestroyWhenFinished)
        .Operation("Play", +[](ParticleSystem& p) { p.Play(); })
        .Operation("Stop", +[](ParticleSystem& p) { p.Stop(); })
        .Operation("Clear", +[](ParticleSystem& p) { p.Clear(); });

    // Profile is written straight to the member, so it may stay null until GetProfile creates one.
    r.Register<PostProcessVolume>("PostProcessVolume")
        .Field("Profile", &PostProcessVolume::Profile)
        .Field("Weight", &PostProcessVolume::Weight);

    // The operations that need text take it as a std::string after the component and pass it on.
    // Play wants a state name here, while the particle system's Play takes none; each is
    // registered under its own type.
    r.Register<Animator>("Animator")
        .Field("Controller", &Animator::Controller)
        .Field("Speed", &Animator::Speed)
        .Field("UpdateMode", &Animator::UpdateMode)
        .Property("LogWarnings", &Animator::SetLogWarnings)
        .Operation("SetTrigger", +[](Animator& a, std::string name) { a.SetTrigger(name); })
        .Operation("ResetTrigger", +[](Animator& a, std::string name) { a.ResetTrigger(name); })
        .Operation("Play", +[](Animator& a, std::string state) { a.Play(state); });
}

}  // namespace platform
