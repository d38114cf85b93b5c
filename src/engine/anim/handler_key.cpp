/*
 * Builds handler keys from explicit ids, hashing strings to 64 bits and tagging the first method
 * byte by id type.
 */
#include "engine/anim/handler_key.h"

namespace engine {

HandlerKey keyOf(const void* owner, std::string_view id) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (char ch : id) {
        // Through unsigned char, since a negative char would sign-extend and flip the hash's upper
        // bits too.
        hash ^= static_cast<unsigned char>(ch);
        hash *= 0x100000001b3ull;
    }
    HandlerKey key;
    key.owner = owner;
    key.kind = HandlerKey::Kind::Id;
    key.id = hash;
    key.method[0] = 's';  // string ids never equal integer ids
    return key;
}

HandlerKey keyOf(const void* owner, std::int64_t id) {
    HandlerKey key;
    key.owner = owner;
    key.kind = HandlerKey::Kind::Id;
    key.id = static_cast<std::uint64_t>(id);
    key.method[0] = 'i';
    return key;
}

}  // namespace engine
