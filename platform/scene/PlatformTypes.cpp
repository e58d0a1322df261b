/*
 * Fills a TypeRegistry with the names by which content files reach the engine's own components,
 * structs, enumerations and resource loaders. Each helper covers one area and chains members onto
 * the type it has just registered: a field is bound to a data member, a property to a setter, and
 * an operation to something callable by name. The field codecs later look up structs, enumerations
 * and loaders by C++ type, so registration has to be done before content is checked or built. The
 * quoted names are the file format: renaming a C++ member leaves them as they are, while changing
 * a string breaks the content that uses it.
 */
#include "platform/scene/PlatformTypes.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/SceneEnvironment.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/WidgetTypes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/TextGraphic.h"
#include "platform/video/VideoTypes.h"

namespace platform {

namespace {

// The unary plus turns a lambda without captures into a plain function pointer, whose signature
// states the target object first and then the arguments. A lambda that captured something would
// not convert and would fail to compile.
void RegisterObjects(TypeRegistry& r) {
    r.GameObjectOperations()
        .Operation("SetActive", &GameObject::SetActive)
        .Operation("SetTag", +[](GameObject& o, std::string tag) { o.SetTag(std::move(tag)); })
        .Operation("Destroy", +[](GameObject& o) { GameObject::Destroy(o); });
    // Every component type derives from Component, so this operation is offered on all of them.
    r.RegisterBase<Component>("Component").Operation("SetEnabled", &Component::SetEnabled);
}

// IsTrigger is bound straight to the data member, while SetTrigger is an operation that goes
// through the method, so only the latter runs any code the method holds.
void RegisterPhysics(TypeRegistry& r) {
    r.Register<BoxCollider>("BoxCollider")
        .Field("Center", &BoxCollider::Center)
        .Field("Size", &BoxCollider::Size)
        .Field("IsTrigger", &BoxCollider::IsTrigger)
        .Operation("SetTrigger", &BoxCollider::SetTrigger);
}

void RegisterRender(TypeRegistry& r) {
    // No resource type is named in these calls; it comes from what each loader returns. The
    // shared_ptr codec asks for a loader by that type with const removed, and reports a content
    // error if none is registered. While content is only being checked, the path is verified and
    // nothing is loaded.
    r.Resource([](const AssetPath& p) { return RenderAssets::LoadMaterial(p); });
    r.Resource([](const AssetPath& p) { return RenderAssets::LoadController(p); });
    r.Resource([](const AssetPath& p) { return RenderAssets::LoadProfile(p); });
    r.Resource([](const AssetPath& p) { return RenderAssets::LoadEnvironments(p); });

    // The enumeration codec finds the table by the C++ type, takes the number stored for the
    // authored name and casts it back, so "Spot" becomes LightType::Spot. An enumerator left out
    // of the list cannot be authored by name, so a new one has to be added here too.
    r.Enum<LightType>("LightType", {{"Directional", LightType::Directional}, {"Point", LightType::Point},
                                    {"Spot", LightType::Spot}});
    r.Enum<PrimitiveType>("PrimitiveType", {{"Cube", PrimitiveType::Cube}, {"Quad", PrimitiveType::Quad},
                                            {"Sphere", PrimitiveType::Sphere}, {"Cylinder", PrimitiveType::Cylinder}});
    r.Enum<AnimatorUpdateMode>("AnimatorUpdateMode", {{"Normal", AnimatorUpdateMode::Normal},
                                                      {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}});
    r.Enum<ParticleShape>("ParticleShape", {{"Sphere", ParticleShape::Sphere}, {"Box", ParticleShape::Box},
                                            {"Cone", ParticleShape::Cone}});

    // CullingMask goes through a function because its authored form differs from the stored one:
    // the LayerMask codec accepts a number or a list of layer names, and the function then stores
    // the mask's value as 32 unsigned bits. Aspect is handed to SetAspect instead of being written
    // to a member.
    r.Register<Camera>("Camera")
        .Field("Orthographic", &Camera::Orthographic)
        .Field("FieldOfView", &Camera::FieldOfView)
        .Field("OrthographicSize", &Camera::OrthographicSize)
        .Field("NearClipPlane", &Camera::NearClipPlane)
        .Field("FarClipPlane", &Camera::FarClipPlane)
        .Field("BackgroundColor", &Camera::BackgroundColor)
        .Property("CullingMask", +[](Camera& c, LayerMask mask) { c.CullingMask = static_cast<uint32_t>(mask.Value); })
        .Field("Depth", &Camera::Depth)
        .Property("Aspect", &Camera::SetAspect);
    // Type takes one of the names in the LightType table above; the other members are decoded by
    // the codec for their own C++ type.
    r.Register<Light>("Light")
        .Field("Type", &Light::Type)
        .Field("LightColor", &Light::LightColor)
        .Field("Intensity", &Light::Intensity)
        .Field("Range", &Light::Range)
        .Field("SpotAngle", &Light::SpotAngle);

    // Renderers share the material, authored as the path of a material file.
    r.RegisterBase<Renderer>("Renderer")
        .Property("Material", +[](Renderer& renderer, MaterialPtr m) { renderer.SetSharedMaterial(std::move(m)); });
    // Mesh is not a stored field: the decoded value is handed to SetPrimitive, and that method's
    // parameter type decides what a file may write. Material is not repeated on the renderers
    // here, because members of a registered base are offered on the types derived from it.
    r.Register<MeshRenderer>("MeshRenderer").Property("Mesh", &MeshRenderer::SetPrimitive);
    // These names are bound directly to data members, so decoding a value writes it without
    // calling any method of the renderer.
    r.Register<LineRenderer>("LineRenderer")
        .Field("Positions", &LineRenderer::Positions)
        .Field("UseWorldSpace", &LineRenderer::UseWorldSpace)
        .Field("Loop", &LineRenderer::Loop)
        .Field("StartWidth", &LineRenderer::StartWidth)
        .Field("EndWidth", &LineRenderer::EndWidth)
        .Field("StartColor", &LineRenderer::StartColor)
        .Field("EndColor", &LineRenderer::EndColor);
    // Size here belongs to the sprite renderer alone; BoxCollider has a field of the same name,
    // and each is bound to its own class's member.
    r.Register<SpriteRenderer>("SpriteRenderer")
        .Field("Sprite", &SpriteRenderer::Sprite)
        .Field("SpriteColor", &SpriteRenderer::SpriteColor)
        .Field("FlipX", &SpriteRenderer::FlipX)
        .Field("FlipY", &SpriteRenderer::FlipY)
        .Field("Size", &SpriteRenderer::Size);

    // Controller is authored as a path and needs the loader registered at the top of this
    // function. SetTrigger shares its name with the BoxCollider operation but is bound to the
    // animator's own method. Play is wrapped so that the operation takes exactly one text, the
    // state.
    r.Register<Animator>("Animator")
        .Field("Controller", &Animator::Controller)
        .Field("Speed", &Animator::Speed)
        .Field("UpdateMode", &Animator::UpdateMode)
        .Property("LogWarnings", &Animator::SetLogWarnings)
        .Operation("SetTrigger", &Animator::SetTrigger)
        .Operation("ResetTrigger", &Animator::ResetTrigger)
        .Operation("SetBool", &Animator::SetBool)
        .Operation("SetFloat", &Animator::SetFloat)
        .Operation("SetInteger", &Animator::SetInteger)
        .Operation("Play", +[](Animator& a, std::string state) { a.Play(state); });

    // Count carries the limits 0 and ParticleLimits::MaxParticles, the same pair as MaxParticles
    // in the settings below, so the two should be changed together.
    r.Struct<ParticleBurst>("ParticleBurst")
        .Field("Time", &ParticleBurst::Time)
        .Field("Count", &ParticleBurst::Count, 0, ParticleLimits::MaxParticles);
    // Registered as a struct so that it can be nested as a JSON object; settings the object leaves
    // out keep their C++ defaults. A std::vector field is replaced as a whole: if one of three
    // entries does not fit, none of them is taken and the default list stays.
    r.Struct<ParticleSystemSettings>("ParticleSystemSettings")
        .Field("Duration", &ParticleSystemSettings::Duration)
        .Field("Looping", &ParticleSystemSettings::Looping)
        .Field("PlayOnAwake", &ParticleSystemSettings::PlayOnAwake)
        .Field("MaxParticles", &ParticleSystemSettings::MaxParticles, 0, ParticleLimits::MaxParticles)
        .Field("StartLifetime", &ParticleSystemSettings::StartLifetime)
        .Field("StartSpeed", &ParticleSystemSettings::StartSpeed)
        .Field("StartSize", &ParticleSystemSettings::StartSize)
        .Field("StartColor", &ParticleSystemSettings::StartColor)
        .Field("GravityModifier", &ParticleSystemSettings::GravityModifier)
        .Field("SimulateInWorldSpace", &ParticleSystemSettings::SimulateInWorldSpace)
        .Field("UseUnscaledTime", &ParticleSystemSettings::UseUnscaledTime)
        .Field("RandomSeed", &ParticleSystemSettings::RandomSeed)
        .Field("RateOverTime", &ParticleSystemSettings::RateOverTime, 0.0f, ParticleLimits::MaxRateOverTime)
        .Field("Bursts", &ParticleSystemSettings::Bursts)
        .Field("Shape", &ParticleSystemSettings::Shape)
        .Field("Radius", &ParticleSystemSettings::Radius)
        .Field("Angle", &ParticleSystemSettings::Angle)
        .Field("BoxSize", &ParticleSystemSettings::BoxSize)
        .Field("SizeOverLifetimeEnabled", &ParticleSystemSettings::SizeOverLifetimeEnabled)
        .Field("SizeOverLifetime", &ParticleSystemSettings::SizeOverLifetime)
        .Field("ColorOverLifetimeEnabled", &ParticleSystemSettings::ColorOverLifetimeEnabled)
        .Field("ColorOverLifetime", &ParticleSystemSettings::ColorOverLifetime);
    // Play, Stop and Clear are wrapped so that each operation takes no arguments. A pointer to a
    // member function would expose the method's full parameter list, since default arguments are
    // not part of a function's type. Emit is bound directly, so its parameters are the operation's
    // arguments.
    r.Register<ParticleSystem>("ParticleSystem")
        .Field("Settings", &ParticleSystem::Settings)
        .Field("DestroyWhenFinished", &ParticleSystem::DestroyWhenFinished)
        .Operation("Play", +[](ParticleSystem& p) { p.Play(); })
        .Operation("Stop", +[](ParticleSystem& p) { p.Stop(); })
        .Operation("Clear", +[](ParticleSystem& p) { p.Clear(); })
        .Operation("Emit", &ParticleSystem::Emit);

    // Has to be known to the registry before SceneEnvironment content is decoded, because the
    // component's Settings field is read through this description.
    r.Struct<EnvironmentSettings>("EnvironmentSettings")
        .Field("Enabled", &EnvironmentSettings::Enabled)
        .Field("SkyTop", &EnvironmentSettings::SkyTop)
        .Field("SkyHorizon", &EnvironmentSettings::SkyHorizon)
        .Field("SkyBottom", &EnvironmentSettings::SkyBottom)
        .Field("HorizonSharpness", &EnvironmentSettings::HorizonSharpness)
        .Field("FogColor", &EnvironmentSettings::FogColor)
        .Field("FogStart", &EnvironmentSettings::FogStart)
        .Field("FogEnd", &EnvironmentSettings::FogEnd)
        .Field("FogDensity", &EnvironmentSettings::FogDensity)
        .Field("AmbientSky", &EnvironmentSettings::AmbientSky)
        .Field("AmbientGround", &EnvironmentSettings::AmbientGround)
        .Field("SunTint", &EnvironmentSettings::SunTint);
    r.Register<SceneEnvironment>("SceneEnvironment").Field("Settings", &SceneEnvironment::Settings);

    // Both members are plain fields, so a volume whose content leaves out Weight keeps the default
    // from its class.
    r.Register<PostProcessVolume>("PostProcessVolume")
        .Field("Profile", &PostProcessVolume::Profile)
        .Field("Weight", &PostProcessVolume::Weight);
}

void RegisterAudio(TypeRegistry& r) {
    // Clips are named by their path under content/resources, extension included.
    r.Resource([](const AssetPath& p) { return AudioClip::Load(p.Path); });
    // Read by the RolloffMode field of AudioSource below; any name other than these two is a
    // content error, and the field then keeps its default.
    r.Enum<AudioRolloffMode>("AudioRolloffMode", {{"Logarithmic", AudioRolloffMode::Logarithmic},
                                                  {"Linear", AudioRolloffMode::Linear}});
    // Clip depends on the loader registered above, and its value is a path. The operations are
    // pointers to member functions, so whatever parameters a method such as PlayDelayed declares
    // become the operation's arguments.
    r.Register<AudioSource>("AudioSource")
        .Field("Clip", &AudioSource::Clip)
        .Field("Volume", &AudioSource::Volume)
        .Field("Pitch", &AudioSource::Pitch)
        .Field("Loop", &AudioSource::Loop)
        .Field("Mute", &AudioSource::Mute)
        .Field("PlayOnAwake", &AudioSource::PlayOnAwake)
        .Field("SpatialBlend", &AudioSource::SpatialBlend)
        .Field("RolloffMode", &AudioSource::RolloffMode)
        .Field("MinDistance", &AudioSource::MinDistance)
        .Field("MaxDistance", &AudioSource::MaxDistance)
        .Field("RolloffFactor", &AudioSource::RolloffFactor)
        .Field("IgnoreListenerPause", &AudioSource::IgnoreListenerPause)
        .Operation("Play", &AudioSource::Play)
        .Operation("PlayDelayed", &AudioSource::PlayDelayed)
        .Operation("Stop", &AudioSource::Stop)
        .Operation("Pause", &AudioSource::Pause)
        .Operation("UnPause", &AudioSource::UnPause);
    // Registered without members so that content can still name the type; it is also offered
    // SetEnabled, which is registered on Component.
    r.Register<AudioListener>("AudioListener");
}

void RegisterUi(TypeRegistry& r) {
    // Like the other tables, these four serve fields registered further down in this function, and
    // each is found by its C++ type, not by the text given as its name.
    r.Enum<CanvasRenderMode>("CanvasRenderMode", {{"ScreenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay},
                                                  {"WorldSpace", CanvasRenderMode::WorldSpace}});
    r.Enum<ImageType>("ImageType", {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}});
    r.Enum<ImageFillMethod>("ImageFillMethod", {{"Horizontal", ImageFillMethod::Horizontal},
                                                {"Vertical", ImageFillMethod::Vertical},
                                                {"Radial360", ImageFillMethod::Radial360}});
    r.Enum<TextAlignment>("TextAlignment",
                          {{"UpperLeft", TextAlignment::UpperLeft}, {"UpperCenter", TextAlignment::UpperCenter},
                           {"UpperRight", TextAlignment::UpperRight}, {"MiddleLeft", TextAlignment::MiddleLeft},
                           {"MiddleCenter", TextAlignment::MiddleCenter}, {"MiddleRight", TextAlignment::MiddleRight},
                           {"LowerLeft", TextAlignment::LowerLeft}, {"LowerCenter", TextAlignment::LowerCenter},
                           {"LowerRight", TextAlignment::LowerRight}});

    // SortOrder, ScaleFactor and the other members are written directly, so none of them passes
    // through a setter when content is applied.
    r.Register<Canvas>("Canvas")
        .Field("RenderMode", &Canvas::RenderMode)
        .Field("SortOrder", &Canvas::SortOrder)
        .Field("ScaleFactor", &Canvas::ScaleFactor)
        .Field("ScaleWithPixelDensity", &Canvas::ScaleWithPixelDensity);
    // The layout values are independent fields: a file may give Pivot alone, and the anchors and
    // sizes keep their defaults.
    r.Register<RectTransform>("RectTransform")
        .Field("AnchorMin", &RectTransform::AnchorMin)
        .Field("AnchorMax", &RectTransform::AnchorMax)
        .Field("Pivot", &RectTransform::Pivot)
        .Field("SizeDelta", &RectTransform::SizeDelta)
        .Field("AnchoredPosition", &RectTransform::AnchoredPosition);
    // Registered as a base so that Color and RaycastTarget are described once for every type
    // derived from Graphic. A new graphic type needs only its own members.
    r.RegisterBase<Graphic>("Graphic").Field("Color", &Graphic::Color).Field("RaycastTarget", &Graphic::RaycastTarget);
    // FillAmount is a property and SetFillAmount an operation, both bound to the same setter, so a
    // value from a file and one set later go through the same code. The fill members are
    // registered separately from Type, so a file can set them whichever type it picks.
    r.Register<Image>("Image")
        .Field("Sprite", &Image::Sprite)
        .Field("Type", &Image::Type)
        .Field("FillMethod", &Image::FillMethod)
        .Field("FillOrigin", &Image::FillOrigin)
        .Field("FillClockwise", &Image::FillClockwise)
        .Property("FillAmount", &Image::SetFillAmount)
        .Operation("SetFillAmount", &Image::SetFillAmount);
    r.Register<RawImage>("RawImage").Field("Texture", &RawImage::Texture);
    // Holds the members common to text types. Label and RichLabel below add none of their own, so
    // a text setting meant for both belongs here, and one meant for a single type belongs on that
    // type.
    r.RegisterBase<TextGraphic>("TextGraphic")
        .Field("Text", &TextGraphic::Text)
        .Field("Font", &TextGraphic::Font)
        .Field("FontSize", &TextGraphic::FontSize)
        .Field("Alignment", &TextGraphic::Alignment);
    r.Register<Label>("Label");
    r.Register<RichLabel>("RichLabel");
    // Alpha is a bare field here, unlike FillAmount on Image, so an authored value reaches the
    // member without passing through a method.
    r.Register<OpacityGroup>("OpacityGroup")
        .Field("Alpha", &OpacityGroup::Alpha)
        .Field("Interactable", &OpacityGroup::Interactable)
        .Field("BlocksPointer", &OpacityGroup::BlocksPointer)
        .Field("IgnoreParentGroups", &OpacityGroup::IgnoreParentGroups);
}

}  // namespace

// The one way into the helpers above, which are local to this source file; a new helper has no
// effect until it is called here. Widget and video types are registered by functions declared in
// their own headers, and call into the same registry.
void RegisterPlatformTypes(TypeRegistry& registry) {
    RegisterObjects(registry);
    RegisterPhysics(registry);
    RegisterRender(registry);
    RegisterAudio(registry);
    RegisterUi(registry);
    RegisterWidgetTypes(registry);
    RegisterVideoTypes(registry);
}

}  // namespace platform
