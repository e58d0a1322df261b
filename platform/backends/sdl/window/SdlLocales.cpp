/*
 * Copies SDL's locale list into strings, joining language and country with an underscore: "pt" and
 * "BR" become "pt_BR".
 */
#include "platform/backends/sdl/window/SdlLocales.h"

#include <SDL2/SDL.h>

namespace platform {

std::vector<std::string> SdlPreferredLocales() {
    std::vector<std::string> names;
#if SDL_VERSION_ATLEAST(2, 0, 14)
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return names;
    // The array ends with an entry whose language is null.
    for (const SDL_Locale* l = locales; l->language; ++l) {
        std::string name = l->language;
        if (l->country) name.append("_").append(l->country);
        names.push_back(std::move(name));
    }
    SDL_free(locales);
#endif
    return names;
}

}  // namespace platform
