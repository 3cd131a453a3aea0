#include "platform/DuzaPamiec.h"

#include <cstdint>
#include <sys/mman.h>

namespace {

constexpr size_t kStrona = size_t(2) << 20; // a huge page

size_t WStronach(size_t n)
{
    return (n + kStrona - 1) & ~(kStrona - 1);
}

} // namespace

void* WezPamiec(size_t n)
{
    if (n < kDuzyBlok)
        return ::operator new(n);
    if (n > SIZE_MAX / 2)
        throw std::bad_alloc();
    // Mapped one huge page larger, then cut down to a range aligned to huge pages: only a whole
    // aligned 2 MB can become one.
    const size_t dl = WStronach(n);
    const size_t calosc = dl + kStrona;
    void* p = ::mmap(nullptr, calosc, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    const auto od = reinterpret_cast<uintptr_t>(p);
    const uintptr_t poczatek = (od + kStrona - 1) & ~uintptr_t(kStrona - 1);
    if (poczatek > od)
        ::munmap(p, poczatek - od);
    const uintptr_t koniec = poczatek + dl;
    if (od + calosc > koniec)
        ::munmap(reinterpret_cast<void*>(koniec), od + calosc - koniec);
    // Only advice: without huge pages the block works the same with small ones.
    ::madvise(reinterpret_cast<void*>(poczatek), dl, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(poczatek);
}

void OddajPamiec(void* p, size_t n) noexcept
{
    if (!p)
        return;
    if (n < kDuzyBlok) {
        ::operator delete(p);
        return;
    }
    ::munmap(p, WStronach(n));
}
