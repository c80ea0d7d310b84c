#ifndef VOSKUTILITY_H
#define VOSKUTILITY_H
// Rows of the value-to-text tables and their linear search.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <strings.h>

namespace vosk
{

/// Item row: matches a key equal to its key.
template <class K = uint32_t, class V = const char*>
struct HashItem
{
    K iv_Key;
    V iv_Val;
};

/// Flag row: matches a key that shares a bit with its mask.
template <class K = uint32_t, class V = const char*>
struct HashFlagItem
{
    K iv_Key;
    V iv_Val;
};

/// True when the row matches the key by the rule of its row type.
struct TableCmp
{
    template <class Key, class K, class V>
    bool operator()(Key i_key, const HashItem<K, V>& i_row) const
    {
        return i_row.iv_Key == static_cast<K>(i_key);
    }
    template <class Key, class K, class V>
    bool operator()(Key i_key, const HashFlagItem<K, V>& i_row) const
    {
        return (i_row.iv_Key & static_cast<K>(i_key)) != 0;
    }
};

/// True when the first four characters of the row's text equal those of the
/// name, ignoring case.
struct CompNameCmp
{
    template <class K>
    bool operator()(const char* i_name, const HashItem<K, const char*>& i_row) const
    {
        return i_name && i_row.iv_Val && strncasecmp(i_name, i_row.iv_Val, 4) == 0;
    }
};

/// First of the i_Sz rows that matches the key, or null.
template <class K, class T, class C>
const T* TableLookup(K i_Key, const T* i_Table, int i_Sz, C i_cmp)
{
    for (int i = 0; i < i_Sz; ++i)
        if (i_cmp(i_Key, i_Table[i]))
            return &i_Table[i];
    return nullptr;
}

template <class K, class T>
const T* TableLookup(K i_Key, const T* i_Table, int i_Sz)
{
    return TableLookup(i_Key, i_Table, i_Sz, TableCmp());
}

/// The row whose key member equals the key, in i_count rows sorted by that
/// member (a binary search, for tables of thousands of rows), or null.
template <class T, class M, class K>
const T* SortedLookup(K i_key, const T* i_table, size_t i_count, M T::*i_member)
{
    const T* l_end = i_table + i_count;
    const T* l_row = std::lower_bound(i_table, l_end, i_key,
                                      [i_member](const T& r, const K& k) { return r.*i_member < static_cast<M>(k); });
    return (l_row != l_end && l_row->*i_member == static_cast<M>(i_key)) ? l_row : nullptr;
}

/// Number of rows of a constant table.
template <class T, int N>
constexpr int TableSize(const T (&)[N])
{
    return N;
}

} // namespace vosk

#endif
