/*
 * Accepts a name by explicit ASCII ranges, so the answer does not depend on the locale.
 */
#include "engine/device/store.h"

namespace engine {

bool isValidStoreName(std::string_view name) {
    // The empty test must come before front(). Refusing a leading dot also rules out "." and "..".
    if (name.empty() || name.size() > 100 || name.front() == '.') return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

}  // namespace engine
