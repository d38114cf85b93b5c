#pragma once
// Lifetimes of registrations. Every scene owns a Scope; tick handlers, tweens, delayed calls,
// pointer and key listeners and frame callbacks are registered in one and end with it: once the
// scope has ended, nothing registered in it ever runs again, even later in the same dispatch.

#include <memory>

namespace engine {

// What a registration keeps of its scope: a weak view of the scope's liveness, checked before
// every call. Registrations of an ended scope are purged lazily by their owners.
class ScopeToken {
  public:
    ScopeToken() = default;  // never alive
    bool alive() const { return !life_.expired(); }

  private:
    friend class Scope;
    explicit ScopeToken(std::weak_ptr<const void> life) : life_(std::move(life)) {}
    std::weak_ptr<const void> life_;
};

class Scope {
  public:
    Scope();
    ~Scope() { end(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    // Ends every registration made in this scope so far. The scope stays usable: later
    // registrations belong to a fresh lifetime that ends at the next end() or destruction.
    void end();
    ScopeToken token();

  private:
    std::shared_ptr<const void> life_;
};

}  // namespace engine
