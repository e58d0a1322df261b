#pragma once
// The target kinds of Localize, registered once in the controller in this order: the seven priority-100 kinds
// that drive one component (Text, RichText, Image, RawImage, SpriteRenderer, Material, AudioSource), then Child
// (200: an object with more than one child shows the one the term names) and Template (250: anything gets the
// term's template as its only child).

namespace GameEngine {

class LocalizeTargets {
public:
    // Registers every kind; later calls change nothing.
    static void RegisterAll();
};

}  // namespace GameEngine
