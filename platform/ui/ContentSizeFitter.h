#pragma once
// Gives its rect the preferred size of the layout group on the same object, along the axes asked for: a list's
// content grows with its entries. Its anchors along a fitted axis should coincide (a top-anchored content).

#include "platform/object/Component.h"

namespace platform {

enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter : public Component {
public:
    FitMode HorizontalFit = FitMode::Unconstrained;
    FitMode VerticalFit = FitMode::Unconstrained;

    std::string TypeName() const override { return "ContentSizeFitter"; }
    // The layout group runs it just before it places the children, so they are placed in this frame's size.
    void Fit();
};

}  // namespace platform
