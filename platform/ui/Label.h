#pragma once
// A plain text element: the text is drawn as it stands, angle brackets and all.

#include "platform/ui/TextGraphic.h"

namespace platform {

class Label : public TextGraphic {
public:
    std::string TypeName() const override { return "Label"; }
};

}  // namespace platform
