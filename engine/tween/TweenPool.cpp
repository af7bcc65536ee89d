#include "engine/tween/TweenPool.h"

#include <new>

namespace eng {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGrain = 64;  // block sizes are whole cache lines
constexpr std::size_t kClasses = 16;  // up to 1 KiB; a larger tween comes from the heap
constexpr std::size_t kChunkBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};
struct Chunk {
    Chunk* previous;  // every chunk stays reachable from gChunks
};
struct SizeClass {
    FreeBlock* free;
    std::byte* next;  // the untouched rest of the current chunk
    std::byte* end;
};

// Plain data: nothing to destroy at exit, so a tween freed late still finds its pool.
constinit SizeClass gClasses[kClasses] = {};
constinit Chunk* gChunks = nullptr;

std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain; }

}  // namespace

void* TweenPool::Allocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (!kPooled || c == 0 || c > kClasses) return ::operator new(size);
    SizeClass& s = gClasses[c - 1];
    if (FreeBlock* b = s.free) {
        s.free = b->next;
        return b;
    }
    const std::size_t bytes = c * kGrain;
    if (!s.next || static_cast<std::size_t>(s.end - s.next) < bytes) {
        auto* raw = static_cast<std::byte*>(::operator new(kChunkBytes, std::align_val_t{kGrain}));
        auto* chunk = new (raw) Chunk{gChunks};
        gChunks = chunk;
        s.next = raw + kGrain;  // the first line holds the chunk's link
        s.end = s.next + (kChunkBytes - kGrain) / bytes * bytes;
    }
    void* block = s.next;
    s.next += bytes;
    return block;
}

void TweenPool::Release(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t c = ClassOf(size);
    if (!kPooled || c == 0 || c > kClasses) {
        ::operator delete(block);
        return;
    }
    SizeClass& s = gClasses[c - 1];
    s.free = new (block) FreeBlock{s.free};
}

}  // namespace eng
