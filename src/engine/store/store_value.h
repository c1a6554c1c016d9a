// A setting's value as both stores keep it; the variant index is the type code on disk.
#pragma once

#include <string>
#include <variant>

namespace skid {

using StoredValue = std::variant<int, float, std::string>;

/// The value as `T`, or `fallback` when there is none or it holds another type.
template <class T>
T valueOr(const StoredValue* value, const T& fallback) {
    if (value != nullptr) {
        if (const T* typed = std::get_if<T>(value)) return *typed;
    }
    return fallback;
}

}  // namespace skid
