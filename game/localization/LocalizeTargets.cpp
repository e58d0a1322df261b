/*
 * Implements the kinds of object a Localize can drive, each as a descriptor that recognises the
 * object and a target that writes to it. Localize asks the descriptors in turn, keeps the target
 * it gets, checks it with IsValid before each use and then calls DoLocalize. The targets share one
 * rule: without a value for the current language they return before touching the object. Most are
 * built from the component templates below; the child and template kinds work on the object's
 * children instead.
 */
#include "game/localization/LocalizeTargets.h"

#include "game/localization/LocalizationController.h"
#include "game/localization/Localize.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RichLabel.h"

namespace GameEngine {

namespace {

using platform::GameObject;

// The current language's value of `term`, or nullptr (missing term, no language, no value for it).
const TermContent* CurrentEntry(const TermData* term) {
    // Callers pass a possibly null term here and test only the result: a non-null entry proves
    // that the term is non-null too.
    if (!term) return nullptr;
    return LocalizationController::EntryFor(*term, LocalizationController::CurrentLanguage());
}

// A target that drives one component of the Localize's object, looked up again if it went.
template <class C>
class ComponentTarget : public ILocalizeTarget {
public:
    explicit ComponentTarget(C& target) : mTarget(&target) {}
    bool IsValid(Localize& localize) override {
        // The component must also still sit on the Localize's own object; otherwise the lookup
        // below replaces it, and a null result makes Localize::FindTarget choose a target afresh.
        if (C* c = mTarget.Get(); c && &c->GetGameObject() == &localize.GetGameObject()) return true;
        mTarget = localize.GetGameObject().template GetComponent<C>();
        return mTarget.Get() != nullptr;
    }

protected:
    platform::Ref<C> mTarget;
};

// Joins a component type to the target class that drives it; Target must be constructible from a
// C&.
template <class C, class Target>
class ComponentDescriptor : public ILocalizeTargetDescriptor {
public:
    // Name and Priority belong to the base class, so they are assigned in the body and cannot
    // stand in the initializer list.
    ComponentDescriptor(std::string name, int priority) {
        Name = std::move(name);
        Priority = priority;
    }
    bool CanLocalize(const Localize& localize) const override {
        return localize.GetGameObject().template GetComponent<C>() != nullptr;
    }
    std::unique_ptr<ILocalizeTarget> CreateTarget(Localize& localize) const override {
        C* c = localize.GetGameObject().template GetComponent<C>();
        // Creation does its own lookup and does not rely on an earlier CanLocalize; null tells
        // Localize::FindTarget that this kind gave no target.
        if (!c) return nullptr;
        return std::make_unique<Target>(*c);
    }
};

// Plain and rich labels: a text term sets the text (with its dynamic values), a font term the font.
template <class C>
class TextTarget : public ComponentTarget<C> {
public:
    using ComponentTarget<C>::ComponentTarget;
    void DoLocalize(Localize& localize, const TermData* term) override {
        const TermContent* entry = CurrentEntry(term);
        // The base class depends on C, so its member is found only through this->.
        C* label = this->mTarget.Get();
        if (!entry || !label) return;
        // The term's type picks the field to write, and a term of any other type leaves the label
        // alone. With the dynamic value "7", the text "Level {0}" becomes "Level 7"; an empty
        // value keeps the old text or font.
        if (term->Type == TermType::Text) {
            if (!entry->TextData.empty()) label->Text = localize.FormattedText(entry->TextData);
        } else if (term->Type == TermType::Font) {
            if (!entry->ObjectData.empty()) label->Font = entry->ObjectData;
        }
    }
    // Reports text even though a font term is accepted as well.
    TermType GetTermType(const Localize&) const override { return TermType::Text; }
};

// An image file for a component's string field: the term must be of `Kind`.
template <class C, TermType Kind, std::string C::*Field>
class PictureTarget : public ComponentTarget<C> {
public:
    using ComponentTarget<C>::ComponentTarget;
    // The member pointer Field lets one class serve Image::Sprite, RawImage::Texture and
    // SpriteRenderer::Sprite.
    void DoLocalize(Localize&, const TermData* term) override {
        const TermContent* entry = CurrentEntry(term);
        C* target = this->mTarget.Get();
        if (!entry || !target) return;
        if (term->Type != Kind) {
            // The message knows two kinds only, so an instantiation with any other Kind would be
            // reported as "texture".
            LocalizationController::ReportWrongKind(*term, Kind == TermType::Sprite ? "sprite" : "texture");
            return;
        }
        // An unchanged path is not written again.
        if (!entry->ObjectData.empty() && target->*Field != entry->ObjectData) target->*Field = entry->ObjectData;
    }
    TermType GetTermType(const Localize&) const override { return Kind; }
};

class MaterialTarget : public ComponentTarget<platform::Renderer> {
public:
    using ComponentTarget::ComponentTarget;
    // The entry check only proves that a value exists; the material itself is fetched by key
    // through the controller. Localize::LocalizeTerm looks up `term` by that same key, so both
    // refer to one term.
    void DoLocalize(Localize& localize, const TermData* term) override {
        platform::Renderer* renderer = mTarget.Get();
        if (!renderer || !CurrentEntry(term)) return;
        auto material = LocalizationController::GetTermValue<platform::MaterialPtr>(localize.Term.Term);
        if (material && *material != renderer->SharedMaterial()) renderer->SetSharedMaterial(*material);
    }
    TermType GetTermType(const Localize&) const override { return TermType::Material; }
};

class AudioSourceTarget : public ComponentTarget<platform::AudioSource> {
public:
    using ComponentTarget::ComponentTarget;
    void DoLocalize(Localize& localize, const TermData* term) override {
        platform::AudioSource* source = mTarget.Get();
        if (!source || !CurrentEntry(term)) return;
        auto clip = LocalizationController::GetTermValue<std::shared_ptr<platform::AudioClip>>(localize.Term.Term);
        // Returning on an equal clip matters: a repeated application in the same language would
        // otherwise restart the sound.
        if (!clip || *clip == source->Clip) return;
        // Read before the clip is replaced, so it describes the source under the old clip. A
        // looping source counts as playing even when it is stopped, and so starts with the new
        // clip.
        const bool wasPlaying = source->IsPlaying() || source->Loop;
        source->Clip = *clip;
        // A voice line that was speaking goes on speaking, in the new language.
        if (wasPlaying && platform::Engine::Current() && source->IsActiveAndEnabled()) source->Play();
    }
    TermType GetTermType(const Localize&) const override { return TermType::AudioClip; }
};

int ChildCount(const GameObject& object) { return static_cast<int>(object.GetTransform().Children().size()); }

// Shows the child whose name equals the term's value and hides the rest. It holds no reference of
// its own, so it stays valid as long as there is more than one child to choose from.
class ChildTarget : public ILocalizeTarget {
public:
    bool IsValid(Localize& localize) override { return ChildCount(localize.GetGameObject()) > 1; }
    void DoLocalize(Localize& localize, const TermData* term) override {
        const TermContent* entry = CurrentEntry(term);
        if (!entry) return;
        // Text wins over the object value. If both are empty, the children keep their current
        // active states.
        const std::string& name = entry->TextData.empty() ? entry->ObjectData : entry->TextData;
        if (name.empty()) return;
        // Copied first: activating a child may run code that reparents others.
        std::vector<platform::Ref<GameObject>> children;
        for (const platform::Transform* child : localize.GetGameObject().GetTransform().Children())
            children.emplace_back(&child->GetGameObject());
        // With children "EN" and "TR" and the value "TR", the first is switched off and the second
        // on. A name that matches no child hides them all, and a child destroyed during the loop
        // is skipped.
        for (const auto& child : children)
            if (GameObject* c = child.Get()) c->SetActive(c->Name() == name);
    }
    TermType GetTermType(const Localize&) const override { return TermType::SceneObject; }
};

class ChildDescriptor : public ILocalizeTargetDescriptor {
public:
    ChildDescriptor() {
        Name = "Child";
        Priority = 200;
    }
    // The same test as ChildTarget::IsValid, so a newly made target is valid at once.
    bool CanLocalize(const Localize& localize) const override { return ChildCount(localize.GetGameObject()) > 1; }
    std::unique_ptr<ILocalizeTarget> CreateTarget(Localize&) const override { return std::make_unique<ChildTarget>(); }
};

// Puts an instance of the term's template under the object in place of all its other children. It
// remembers that instance so the next language's instance can take over its place.
class TemplateTarget : public ILocalizeTarget {
public:
    bool IsValid(Localize&) override { return true; }
    void DoLocalize(Localize& localize, const TermData* term) override {
        if (!CurrentEntry(term)) return;
        auto templ = LocalizationController::GetTermValue<platform::TemplateRef>(localize.Term.Term);
        if (!templ) return;
        GameObject& owner = localize.GetGameObject();
        // The first instance appears at the owner's position and rotation, later ones at those of
        // the instance they replace. This refers into the old instance, so it has to be read
        // before that one is destroyed below.
        const platform::Transform& at = _instance.Get() ? _instance.Get()->GetTransform() : owner.GetTransform();
        GameObject* made = templ->Instantiate(at.Position(), at.Rotation());
        // Nothing has been removed yet, so a failed instantiation leaves the existing children in
        // place.
        if (!made) return;
        made->GetTransform().SetParent(&owner.GetTransform(), true);
        made->SetName(templ->Name);
        _instance = made;
        // Collected before anything is destroyed, so the child list is not walked while it may
        // change. The previous instance is among these, as is any child the owner had from the
        // start.
        std::vector<platform::Ref<GameObject>> others;
        for (const platform::Transform* child : owner.GetTransform().Children())
            if (&child->GetGameObject() != made) others.emplace_back(&child->GetGameObject());
        for (const auto& other : others)
            if (GameObject* o = other.Get()) GameObject::Destroy(*o);
    }
    TermType GetTermType(const Localize&) const override { return TermType::SceneObject; }
    GameObject* Instance() const { return _instance.Get(); }

private:
    // Empty until the first successful application, and again once the instance is gone.
    platform::Ref<GameObject> _instance;
};

class TemplateDescriptor : public ILocalizeTargetDescriptor {
public:
    TemplateDescriptor() {
        Name = "Template";
        Priority = 250;
    }
    // Accepts every object, so its priority number must stay the highest; tried earlier, it would
    // take objects meant for the other kinds and replace their children.
    bool CanLocalize(const Localize&) const override { return true; }
    std::unique_ptr<ILocalizeTarget> CreateTarget(Localize&) const override {
        return std::make_unique<TemplateTarget>();
    }
};

}  // namespace

void LocalizeTargets::RegisterAll() {
    // Initialising a function-local static runs the lambda exactly once, even with concurrent
    // callers. That lets both the type registration and every Localize::Awake call this freely.
    static const bool registered = [] {
        using platform::Image;
        using platform::RawImage;
        using platform::SpriteRenderer;
        // The string is the name Localize stores in LocalizeTargetName and matches exactly, so
        // renaming a kind makes stored names miss and fall back to the search by priority.
        LocalizationController::RegisterTarget(
            std::make_unique<ComponentDescriptor<platform::Label, TextTarget<platform::Label>>>("Text", 100));
        LocalizationController::RegisterTarget(
            std::make_unique<ComponentDescriptor<platform::RichLabel, TextTarget<platform::RichLabel>>>("RichText",
                                                                                                        100));
        LocalizationController::RegisterTarget(
            std::make_unique<ComponentDescriptor<Image, PictureTarget<Image, TermType::Sprite, &Image::Sprite>>>(
                "Image", 100));
        LocalizationController::RegisterTarget(
            std::make_unique<
                ComponentDescriptor<RawImage, PictureTarget<RawImage, TermType::Texture, &RawImage::Texture>>>(
                "RawImage", 100));
        LocalizationController::RegisterTarget(
            std::make_unique<ComponentDescriptor<
                SpriteRenderer, PictureTarget<SpriteRenderer, TermType::Sprite, &SpriteRenderer::Sprite>>>(
                "SpriteRenderer", 100));
        LocalizationController::RegisterTarget(
            std::make_unique<ComponentDescriptor<platform::Renderer, MaterialTarget>>("Material", 100));
        LocalizationController::RegisterTarget(
            std::make_unique<ComponentDescriptor<platform::AudioSource, AudioSourceTarget>>("AudioSource", 100));
        LocalizationController::RegisterTarget(std::make_unique<ChildDescriptor>());
        LocalizationController::RegisterTarget(std::make_unique<TemplateDescriptor>());
        return true;
    }();
    (void)registered;
}

}  // namespace GameEngine
