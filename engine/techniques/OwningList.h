#pragma once

#include "engine/chart/NewList.h"

/// A list that owns its records: Clear and the destructor free them, so a
/// routine that clears the list before filling it leaks nothing. The result
/// lists of the techniques (aspects, prevision steps, transits, values) are
/// built on it; a list that only views records of another one stays a plain
/// tNewList.
template <class T>
class tOwningList : public tNewList<T> {
public:
    tOwningList() = default;
    ~tOwningList() override { tOwningList::Clear(); }

    void Clear() override
    {
        for (T* item : *this)
            delete item;
        tNewList<T>::Clear();
    }
};
