// RefHolder: holds one reference to a counted object for as long as it
// lives, and gives it back in its destructor. It serves the framework's
// CXRefCounted objects and every interface of the host or of another
// component whose release is a method named Release (whatever its slot);
// copying needs an AddRef as well.
//
// A holder either adopts a reference its caller already owns (an object a
// slot has just handed out) or adds one of its own (an object borrowed from
// elsewhere), and can hand its reference out again (Detach) where a slot or
// table wants a raw pointer that carries one.
#pragma once

#include <utility>

template <class T>
concept Releasable = requires(T* object) { object->Release(); };

template <class T>
concept Referenceable = Releasable<T> && requires(T* object) { object->AddRef(); };

template <Releasable T>
class RefHolder {
 public:
  RefHolder() = default;
  // Takes over the reference the caller holds to object (null: empty).
  static RefHolder Adopt(T* object) { return RefHolder(object); }
  // Adds a reference of its own to object (null: empty).
  static RefHolder Share(T* object)
    requires Referenceable<T>
  {
    if (object != nullptr) object->AddRef();
    return RefHolder(object);
  }

  RefHolder(const RefHolder& other)
    requires Referenceable<T>
      : m_object(other.m_object) {
    if (m_object != nullptr) m_object->AddRef();
  }
  RefHolder(RefHolder&& other) noexcept : m_object(other.Detach()) {}
  RefHolder& operator=(RefHolder other) noexcept {
    std::swap(m_object, other.m_object);
    return *this;
  }
  ~RefHolder() { Reset(); }

  T* Get() const { return m_object; }
  T* operator->() const { return m_object; }
  T& operator*() const { return *m_object; }
  explicit operator bool() const { return m_object != nullptr; }

  // Hands the reference out: the caller now owns it and the holder is empty.
  [[nodiscard]] T* Detach() { return std::exchange(m_object, nullptr); }
  // Gives the reference back and adopts object's in its place (null: empty).
  void Reset(T* object = nullptr) {
    T* previous = std::exchange(m_object, object);
    if (previous != nullptr) previous->Release();
  }

 private:
  explicit RefHolder(T* object) : m_object(object) {}

  T* m_object = nullptr;
};
