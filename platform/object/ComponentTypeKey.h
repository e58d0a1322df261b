#pragma once
// Cheap answers to "is this component a T?" for the component lookups (GetComponent<T>, the finds), which run
// on hot paths every frame. A dynamic_cast walks the class graph and compares type names as strings at each
// step, so instead every complete component type gets a small key once, and each T keeps a table from that key
// to the answer, learned from one dynamic_cast per (type, T) pair. For one complete type the answer never
// changes, so it is kept as the pointer adjustment from the Component to the T. Main thread only, as every
// object operation is.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <typeinfo>
#include <vector>

namespace platform {

class ComponentTypeKey {
public:
    // From 1, one per complete type, in the order first seen; only the first call for a type allocates.
    static uint32_t Of(const std::type_info& type);
    // Types keyed so far.
    static uint32_t Count();

    // What a cast table holds per key: not learned yet, not a T, or the adjustment to the T.
    static constexpr std::ptrdiff_t Unknown = std::numeric_limits<std::ptrdiff_t>::min();
    static constexpr std::ptrdiff_t NotA = Unknown + 1;

    // The table of T, indexed by key; it grows only when a new component type is first looked up as a T.
    template <class T>
    static std::vector<std::ptrdiff_t>& CastTable() {
        static std::vector<std::ptrdiff_t> table;
        return table;
    }
};

}  // namespace platform
