#pragma once
#include <cstddef>

namespace eng {

// Where tweens live: blocks cut from large chunks by size class, so the tweens a frame
// steps lie side by side in creation order rather than spread across the heap. A freed
// block is the next one its class gives out; chunks are kept for later tweens. Main
// thread only, like the tweens themselves. Under the address sanitizer every block comes
// from the heap, so a use after free is still caught.
class TweenPool {
public:
    static void* Allocate(std::size_t size);
    static void Release(void* block, std::size_t size) noexcept;
};

}  // namespace eng
