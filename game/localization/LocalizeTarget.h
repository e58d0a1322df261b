#pragma once
// A target kind of the Localize component: what "apply a term" means for one kind of object (a label gets text,
// an image a sprite, an audio source a clip, ...). A descriptor names the kind and its priority in the
// controller's registry and makes targets; a target drives one object.

#include <memory>
#include <string>

#include "game/localization/TermType.h"

namespace GameEngine {

class Localize;
struct TermData;

class ILocalizeTarget {
public:
    virtual ~ILocalizeTarget() = default;
    // Still able to drive the Localize's object (it may look its component up again).
    virtual bool IsValid(Localize& localize) = 0;
    // Applies the current language's value of `term` (nullptr: the term is missing, nothing happens).
    virtual void DoLocalize(Localize& localize, const TermData* term) = 0;
    // The kind of term this target expects, for tools.
    virtual TermType GetTermType(const Localize& localize) const = 0;
};

class ILocalizeTargetDescriptor {
public:
    std::string Name;   ///< the registry name ("Text", "Image", ...); unique
    int Priority = 100; ///< lower is tried first

    virtual ~ILocalizeTargetDescriptor() = default;
    virtual bool CanLocalize(const Localize& localize) const = 0;
    // A target for the Localize's object, or none when the object lacks what the kind drives.
    virtual std::unique_ptr<ILocalizeTarget> CreateTarget(Localize& localize) const = 0;
    // The name of the target class, kept by Localize so the same kind is chosen again.
    virtual std::string GetTargetType() const { return Name; }
};

}  // namespace GameEngine
