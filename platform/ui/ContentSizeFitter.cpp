#include "platform/ui/ContentSizeFitter.h"

#include "platform/object/GameObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void ContentSizeFitter::Fit() {
    auto* group = GetComponent<LayoutGroup>();
    auto* rt = GetComponent<RectTransform>();
    if (!group || !rt) return;
    const Vector2 preferred = group->PreferredSize();
    // The size is the anchors' span plus the size delta; the span comes from the container.
    const RectTransform* parent = rt->ParentRect();
    const Vector2 container = parent ? parent->GetRect().Size() : Vector2::Zero();
    const Vector2 span = Vector2::Scale(rt->AnchorMax - rt->AnchorMin, container);
    if (HorizontalFit == FitMode::PreferredSize) rt->SizeDelta.x = preferred.x - span.x;
    if (VerticalFit == FitMode::PreferredSize) rt->SizeDelta.y = preferred.y - span.y;
}

}  // namespace platform
