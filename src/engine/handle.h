/*
 * Lets a handle learn that its target is gone without touching the target's memory. An Object and
 * the handles to it share one small token, which lives as long as anyone holds it; the destructor
 * clears its flag, and get() checks that flag before giving out the pointer.
 */
#pragma once
// Handles to engine objects that read as none once the object is destroyed.
#include <memory>

namespace cw {

struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object() : token_(std::make_shared<LifeToken>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { token_->alive = false; }
    bool IsAlive() const { return token_->alive; }
    const std::shared_ptr<LifeToken>& token() const { return token_; }

protected:
    void MarkDead() { token_->alive = false; }

private:
    std::shared_ptr<LifeToken> token_;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    // Reads the token through p, so a non-null p must point to a living object.
    Handle(T* p) : ptr_(p), token_(p ? p->token() : nullptr) {}
    template <class U>
    Handle(const Handle<U>& o) : ptr_(o.raw()), token_(o.tokenPtr()) {}

    T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    // Two handles to different dead objects compare equal, as both read as null.
    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }

    T* raw() const { return ptr_; }
    const std::shared_ptr<LifeToken>& tokenPtr() const { return token_; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

}  // namespace cw
