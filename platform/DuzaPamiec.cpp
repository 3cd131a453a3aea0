#include "platform/DuzaPamiec.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr size_t kStrona = size_t(2) << 20; // a huge page
// Smaller blocks start on a cache line, so that entries of a size that divides it never lie
// across two.
constexpr std::align_val_t kWyrownanie{64};

size_t WStronachMalych(size_t n)
{
    const auto strona = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    return (n + strona - 1) / strona * strona;
}

void* Zmapuj(size_t n)
{
    void* p = ::mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    return p;
}

} // namespace

void* WezPamiec(size_t n)
{
    if (n < kDuzyBlok)
        return ::operator new(n, kWyrownanie);
    if (n > SIZE_MAX / 2)
        throw std::bad_alloc();
    // Mapped one huge page larger, then cut down to a range that starts on a huge page: only a
    // whole aligned 2 MB can become one. The end is not rounded up to a huge page, so the tail
    // that fills none takes small pages as it is used.
    const size_t dl = WStronachMalych(n);
    const size_t calosc = dl + kStrona;
    void* p = Zmapuj(calosc);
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
    if (n < kDuzyBlok)
        ::operator delete(p, kWyrownanie);
    else
        ::munmap(p, WStronachMalych(n));
}
