#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include <sys/mman.h>

namespace kanameda {

// A growing array of plain values in memory mapped from the system: it grows by remapping its
// pages, so the values already in it are never copied, and once it holds some megabytes it asks
// for the system's huge pages where they are offered, so that a list of a million values is made
// present in a few dozen steps rather than in one page fault for every 4 KiB. Pages never written
// take no memory. Copies copy the values.
template <typename T> class MappedArray
{
    static_assert(std::is_trivially_copyable_v<T>);

public:
    MappedArray() = default;
    MappedArray(const MappedArray &other)
    {
        if (other.m_size > 0) {
            grow(other.m_size);
            std::memcpy(static_cast<void *>(m_data), other.m_data, size_t(other.m_size) * sizeof(T));
            m_size = other.m_size;
        }
    }
    MappedArray &operator=(const MappedArray &other)
    {
        MappedArray copy(other);
        swap(copy);
        return *this;
    }
    MappedArray(MappedArray &&other) noexcept { swap(other); }
    MappedArray &operator=(MappedArray &&other) noexcept
    {
        MappedArray gone(std::move(*this));
        swap(other);
        return *this;
    }
    ~MappedArray()
    {
        if (m_data)
            ::munmap(m_data, m_capacity * sizeof(T));
    }

    qsizetype size() const { return qsizetype(m_size); }
    bool isEmpty() const { return m_size == 0; }
    T &operator[](size_t i) { return m_data[i]; }
    const T &operator[](size_t i) const { return m_data[i]; }
    T &back() { return m_data[m_size - 1]; }

    void push_back(const T &value)
    {
        if (m_size == m_capacity)
            grow(m_size + 1);
        m_data[m_size++] = value;
    }

private:
    static constexpr size_t hugePage = size_t(2) << 20;

    void swap(MappedArray &other) noexcept
    {
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
    }

    // Room for at least `wanted` values: the capacity doubles, from 64 KiB.
    void grow(size_t wanted)
    {
        size_t bytes = std::max<size_t>(m_capacity * sizeof(T) * 2, size_t(64) << 10);
        while (bytes < wanted * sizeof(T))
            bytes *= 2;
        void *data = m_data
                         ? ::mremap(m_data, m_capacity * sizeof(T), bytes, MREMAP_MAYMOVE)
                         : ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (data == MAP_FAILED)
            throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
        if (bytes >= 2 * hugePage)
            ::madvise(data, bytes, MADV_HUGEPAGE);
#endif
        m_data = static_cast<T *>(data);
        m_capacity = bytes / sizeof(T);
    }

    T *m_data = nullptr;
    size_t m_size = 0;
    size_t m_capacity = 0;
};

} // namespace kanameda
