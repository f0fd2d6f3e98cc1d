#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <vector>

/// The list every collection of the system is built on. It holds pointers
/// and does not own them, with one exception: Replace frees the item it
/// replaces. Whoever adds an item frees it (a chart frees its points).
/// Indices of Items and Replace are 0-based.
template <class T>
class tNewList {
public:
    using Compare = std::function<int(const T*, const T*)>;

    tNewList() = default;
    tNewList(const tNewList&) = delete;
    tNewList& operator=(const tNewList&) = delete;
    virtual ~tNewList() = default;

    void Add(T* item) { list_.push_back(item); }

    /// The item at a 0-based index; an index outside 0..Count-1 throws
    /// std::out_of_range.
    T* Items(int index) const
    {
        if (index < 0 || index >= Count())
            throw std::out_of_range("tNewList index out of range");
        return list_[static_cast<std::size_t>(index)];
    }

    int Count() const { return static_cast<int>(list_.size()); }

    /// Puts the item at the index (an index below 0 or at or beyond Count
    /// means the last position) and frees the item it replaces, unless it is
    /// the same object. On an empty list the item is appended.
    void Replace(int index, T* item)
    {
        if (list_.empty()) {
            list_.push_back(item);
            return;
        }
        if (index < 0 || index >= Count())
            index = Count() - 1;
        T* old = list_[static_cast<std::size_t>(index)];
        if (old == item)
            return;
        list_[static_cast<std::size_t>(index)] = item;
        delete old;
    }

    /// Removes all items without freeing them.
    virtual void Clear() { list_.clear(); }

    /// Stable sort by a routine returning negative, zero or positive; without
    /// a routine every pair compares equal and the order stays.
    void Sort(const Compare& compare)
    {
        if (!compare)
            return;
        std::stable_sort(list_.begin(), list_.end(),
                         [&compare](const T* a, const T* b) { return compare(a, b) < 0; });
    }

    typename std::vector<T*>::const_iterator begin() const { return list_.begin(); }
    typename std::vector<T*>::const_iterator end() const { return list_.end(); }

private:
    std::vector<T*> list_;
};
