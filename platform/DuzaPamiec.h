// Memory for the few large buffers of a project: its text as read from the file, the store of its
// lines and the arrays over them. A block of kDuzyBlok bytes or more is a mapping of its own,
// starting on a 2 MB boundary and offered transparent huge pages, so that filling the 50 MB of a
// large project takes a few dozen page faults instead of over 12,000, and goes back to the system
// as soon as it is freed. Smaller blocks come from operator new, starting on a cache line.
#pragma once

#include <cstddef>
#include <new>
#include <string>
#include <vector>

// Blocks from this size on are mapped on their own.
inline constexpr size_t kDuzyBlok = size_t(2) << 20;

// A block of at least n bytes, starting on a cache line at least; throws std::bad_alloc.
void* WezPamiec(size_t n);
// Gives back a block WezPamiec gave for the same n.
void OddajPamiec(void* p, size_t n) noexcept;

template <class T>
struct DuzaPamiec {
    using value_type = T;

    DuzaPamiec() noexcept = default;
    template <class U>
    DuzaPamiec(const DuzaPamiec<U>&) noexcept
    {
    }

    T* allocate(size_t n)
    {
        if (n > size_t(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(WezPamiec(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) noexcept { OddajPamiec(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const DuzaPamiec<U>&) const noexcept
    {
        return true;
    }
};

// Text and arrays whose large blocks are mapped on their own.
using DuzyTekst = std::basic_string<char, std::char_traits<char>, DuzaPamiec<char>>;
template <class T>
using DuzyWektor = std::vector<T, DuzaPamiec<T>>;
