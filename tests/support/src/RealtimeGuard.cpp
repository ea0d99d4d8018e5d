/*
 * Counts the heap calls and mutex locks of each thread by standing in for the C library's
 * functions, or through a sanitizer's hooks for the heap. The counters only grow; a guard notes
 * them when it is made and answers the difference. It must therefore be made and asked on the
 * thread that it judges.
 */
#include <support/RealtimeGuard.h>
#include <support/Sanitizers.h>

#include <atomic>
#include <cerrno>

#include <dlfcn.h>
#include <pthread.h>

namespace {

// The initial-exec model reaches the counter without a call into the loader, which might allocate
// and so enter malloc again.
[[gnu::tls_model("initial-exec")]] thread_local std::size_t heapCallCount = 0;
[[gnu::tls_model("initial-exec")]] thread_local std::size_t lockCallCount = 0;

} // namespace

// The names below are the C library's and the sanitizers' own.
// NOLINTBEGIN(bugprone-reserved-identifier)
#pragma GCC visibility push(default)
extern "C" {

#if SUPPORT_ADDRESS_SANITIZER || SUPPORT_THREAD_SANITIZER

// A sanitizer owns the heap, and reports each call.
void __sanitizer_malloc_hook(const volatile void*, std::size_t)
{
    ++heapCallCount;
}

void __sanitizer_free_hook(const volatile void*)
{
    ++heapCallCount;
}

#else

// The C library's own entry points, which let the replacements below forward a call without
// calling themselves.
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t size) noexcept
{
    ++heapCallCount;
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) noexcept
{
    ++heapCallCount;
    return __libc_calloc(count, size);
}

void* realloc(void* block, std::size_t size) noexcept
{
    ++heapCallCount;
    return __libc_realloc(block, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept
{
    ++heapCallCount;
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** block, std::size_t alignment, std::size_t size) noexcept
{
    *block = aligned_alloc(alignment, size);
    // Counted once, inside aligned_alloc. This function reports failure by its result, where
    // aligned_alloc answers null.
    return *block != nullptr ? 0 : ENOMEM;
}

void free(void* block) noexcept
{
    // Releasing null touches no heap, so it does not count.
    if (block != nullptr)
        ++heapCallCount;
    __libc_free(block);
}

#endif

int pthread_mutex_lock(pthread_mutex_t* mutex) noexcept
{
    using Lock = int (*)(pthread_mutex_t*);
    // Initialized at compile time, so first use takes no lock of its own. Threads that race here
    // look up the same address, so relaxed order is enough.
    static constinit std::atomic<Lock> next{nullptr};
    if (next.load(std::memory_order_relaxed) == nullptr)
        next.store(reinterpret_cast<Lock>(dlsym(RTLD_NEXT, "pthread_mutex_lock")), std::memory_order_relaxed);
    ++lockCallCount;
    return next.load(std::memory_order_relaxed)(mutex);
}

} // extern "C"
#pragma GCC visibility pop
// NOLINTEND(bugprone-reserved-identifier)

namespace support {

RealtimeGuard::RealtimeGuard() noexcept : heapCallsBefore(heapCallCount), lockCallsBefore(lockCallCount) {}

std::size_t RealtimeGuard::heapCalls() const noexcept
{
    return heapCallCount - heapCallsBefore;
}

std::size_t RealtimeGuard::lockCalls() const noexcept
{
    return lockCallCount - lockCallsBefore;
}

} // namespace support
