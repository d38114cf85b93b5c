#pragma once
// The identity of a handler: wiring the same key twice has no further effect, and a handler is
// unhooked by the same key. A key is an owner plus either the bytes of a member-function pointer
// or an explicit id.

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace engine {

struct HandlerKey {
    enum class Kind : std::uint8_t { None, Method, Id };
    const void* owner = nullptr;
    Kind kind = Kind::None;
    std::array<unsigned char, 16> method{};  // member-function-pointer bytes, zero padded
    std::uint64_t id = 0;                    // explicit id; string ids are hashed (64-bit FNV-1a)
    bool operator==(const HandlerKey&) const = default;
};

// keyOf(this, &TitleScreen::onStart)
template <class T, class M>
requires std::is_member_function_pointer_v<M> HandlerKey keyOf(T* owner, M method) {
    static_assert(sizeof(M) <= 16, "member-function pointer larger than a HandlerKey holds");
    HandlerKey key;
    key.owner = static_cast<const void*>(owner);
    key.kind = HandlerKey::Kind::Method;
    std::memcpy(key.method.data(), &method, sizeof(M));
    return key;
}

// keyOf(this, "clampStrip"), keyOf(this, 3)
HandlerKey keyOf(const void* owner, std::string_view id);
HandlerKey keyOf(const void* owner, std::int64_t id);
inline HandlerKey keyOf(const void* owner, int id) {
    return keyOf(owner, static_cast<std::int64_t>(id));
}

}  // namespace engine
