#pragma once
// Children one below the other, top to bottom.

#include "platform/ui/LayoutGroup.h"

namespace platform {

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
    std::string TypeName() const override { return "VerticalLayoutGroup"; }
};

}  // namespace platform
