#pragma once
// Multiset helpers over vectors, equality by value. "Minus" on tile lists
// always means removing the first equal copy of each element.
#include <algorithm>
#include <vector>

template <typename T>
bool IsItemInVector(const std::vector<T>& v, const T& x)
{
    return std::find(v.begin(), v.end(), x) != v.end();
}

// One bool per element of a, in a's order: element i is paired greedily with
// the first equal element of b that is not yet paired.
template <typename T>
std::vector<bool> VectorInVectorBool(const std::vector<T>& a, const std::vector<T>& b)
{
    std::vector<bool> used(b.size(), false);
    std::vector<bool> found(a.size(), false);
    for (size_t i = 0; i < a.size(); ++i) {
        for (size_t j = 0; j < b.size(); ++j) {
            if (!used[j] && b[j] == a[i]) {
                used[j] = true;
                found[i] = true;
                break;
            }
        }
    }
    return found;
}

// False for an empty vector, else whether every bit equals value.
inline bool VectorItemAllEqual(const std::vector<bool>& bits, bool value)
{
    if (bits.empty())
        return false;
    for (bool bit : bits)
        if (bit != value)
            return false;
    return true;
}

// Whether a is a sub-multiset of b; false when either is empty.
template <typename T>
bool IsVectorInVector(const std::vector<T>& a, const std::vector<T>& b)
{
    if (a.empty() || b.empty())
        return false;
    return VectorItemAllEqual(VectorInVectorBool(a, b), true);
}

// Erases the first occurrence of x, if any.
template <typename T>
void RemoveVectorItem(std::vector<T>& v, const T& x)
{
    auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end())
        v.erase(it);
}

// Multiset difference: for each element of w in order, erases its first
// occurrence in v.
template <typename T>
void RemoveVectorItem(std::vector<T>& v, const std::vector<T>& w)
{
    for (const T& x : w)
        RemoveVectorItem(v, x);
}

// Appends all of src to dst.
template <typename T>
void CopyVectorItem(std::vector<T>& dst, const std::vector<T>& src)
{
    dst.insert(dst.end(), src.begin(), src.end());
}
