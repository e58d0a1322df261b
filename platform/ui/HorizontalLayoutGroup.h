#pragma once
// Children side by side, left to right.

#include "platform/ui/LayoutGroup.h"

namespace platform {

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
    std::string TypeName() const override { return "HorizontalLayoutGroup"; }
};

}  // namespace platform
