#pragma once
// Weak handles between objects. A Ref<T> reads as none once its object is destroyed, so no pointer to another
// object outlives it. The liveness block is intrusive and single-threaded: copying a handle costs an increment.

#include <cstdint>
#include <type_traits>

namespace platform {

namespace detail {
// Shared between an object and every handle to it; freed when the last of them lets go.
struct Liveness {
    uint32_t refs = 1;   // the object itself holds one
    bool alive = true;

    void Retain() { ++refs; }
    // Out of line: inlined chains of releases make g++ 12 report a use after free that cannot happen.
    void Release();
};
}  // namespace detail

// Base of everything a handle can point to (game objects and components).
class Object {
public:
    Object() : _liveness(new detail::Liveness()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() {
        _liveness->alive = false;
        _liveness->Release();
    }
    // False from the moment the object is destroyed, although its memory lives to the end of the frame.
    bool IsAlive() const { return _liveness->alive; }
    detail::Liveness* LivenessBlock() const { return _liveness; }

protected:
    void MarkDead() { _liveness->alive = false; }

private:
    detail::Liveness* _liveness;
};

// T may be incomplete where a Ref<T> is only stored and copied; constructing one from a pointer needs T complete.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* ptr) { Reset(ptr); }
    Ref(T& obj) { Reset(&obj); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _ptr(other.RawUnchecked()), _life(other.LivenessUnchecked()) {
        if (_life) _life->Retain();
    }
    Ref(const Ref& other) : _ptr(other._ptr), _life(other._life) {
        if (_life) _life->Retain();
    }
    Ref(Ref&& other) noexcept : _ptr(other._ptr), _life(other._life) {
        other._ptr = nullptr;
        other._life = nullptr;
    }
    Ref& operator=(const Ref& other) {
        if (this != &other) {
            if (other._life) other._life->Retain();
            if (_life) _life->Release();
            _ptr = other._ptr;
            _life = other._life;
        }
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            if (_life) _life->Release();
            _ptr = other._ptr;
            _life = other._life;
            other._ptr = nullptr;
            other._life = nullptr;
        }
        return *this;
    }
    ~Ref() {
        if (_life) _life->Release();
    }

    // The object, or nullptr when there is none or it was destroyed.
    T* Get() const { return (_life && _life->alive) ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNone() const { return Get() == nullptr; }
    // Same object, whether alive or not (identity, as the bus and lookups need).
    bool operator==(const Ref& o) const { return _ptr == o._ptr; }
    bool operator==(const T* p) const { return Get() == p; }

    void Reset(T* ptr = nullptr) {
        detail::Liveness* life = nullptr;
        if (ptr) {
            life = static_cast<const Object*>(ptr)->LivenessBlock();
            life->Retain();
        }
        if (_life) _life->Release();
        _ptr = ptr;
        _life = life;
    }

    T* RawUnchecked() const { return _ptr; }
    detail::Liveness* LivenessUnchecked() const { return _life; }

private:
    T* _ptr = nullptr;
    detail::Liveness* _life = nullptr;
};

}  // namespace platform
