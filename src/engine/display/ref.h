#pragma once
// Checked weak references to elements: what anything that outlives a call holds instead of a
// raw pointer (tweens, listeners, delayed work, a press remembered until its release).

#include <cassert>
#include <memory>
#include <type_traits>

namespace engine {

// get() returns nullptr once the element has been destroyed. Copying a Ref never allocates; the
// first Ref taken to an element allocates its liveness token once.
template <class T>
class Ref {
  public:
    Ref() = default;
    // Requires T to derive from Element (the token comes from Element::lifeToken()).
    explicit Ref(T& element) : ptr_(&element), life_(element.lifeToken()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.ptr_), life_(other.life_) {}

    T* get() const { return life_.expired() ? nullptr : ptr_; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        T* p = get();
        assert(p && "Ref used after its element was destroyed; test it with get() first");
        return p;
    }
    T& operator*() const { return *operator->(); }
    // The element this was taken from, alive or not: for identity only, never dereference.
    const void* address() const { return ptr_; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

  private:
    template <class U>
    friend class Ref;
    T* ptr_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace engine
