#pragma once
// Registers the UI's interactive types (event system, selectables, button, slider, toggle, scroll view, layout
// groups) with their authored fields, notices and operations. RegisterPlatformTypes calls it.

#include "platform/scene/FieldCodec.h"
#include "platform/ui/UINotice.h"

namespace platform {

class TypeRegistry;

// A widget's notice is written in content as the action list of its authored calls (the game's controls too).
template <class... A>
struct FieldCodec<UINotice<A...>> {
    static bool Decode(const ContentJson& value, UINotice<A...>& out, DecodeContext& ctx) {
        return FieldCodec<ActionList>::Decode(value, out.Authored, ctx);
    }
};

void RegisterWidgetTypes(TypeRegistry& registry);

}  // namespace platform
