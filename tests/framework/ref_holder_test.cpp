// The reference holder over a framework object and over an interface that
// can only be released.
#include "framework/ref_holder.h"

#include <gtest/gtest.h>

#include "framework/ref_counted.h"

namespace {

class Counted : public CXRefCounted {
 public:
  explicit Counted(int* destroyed) : m_destroyed(destroyed) {}
  ~Counted() { ++*m_destroyed; }
  void DeletingDestructor(unsigned flags) override { DestroyInstance(this, flags); }

 private:
  int* m_destroyed;
};

// An interface of the host's kind: a release slot and no way to add a
// reference.
class ReleaseOnly {
 public:
  virtual void Reserved0() {}
  virtual void Reserved1() {}
  virtual void Release() { ++released; }
  int released = 0;
};

TEST(RefHolderTest, AdoptsOrSharesAndReleasesOnce) {
  int destroyed = 0;
  auto* object = new Counted(&destroyed);
  object->AddRef();  // the creator's reference
  {
    RefHolder<Counted> shared = RefHolder<Counted>::Share(object);
    EXPECT_EQ(object->RefCount(), 2);
    RefHolder<Counted> copy = shared;
    EXPECT_EQ(object->RefCount(), 3);
    RefHolder<Counted> moved = std::move(copy);
    EXPECT_FALSE(copy);
    EXPECT_EQ(moved.Get(), object);
    EXPECT_EQ(object->RefCount(), 3);
    moved = shared;  // assigning the same object keeps the count right
    EXPECT_EQ(object->RefCount(), 3);
  }
  EXPECT_EQ(object->RefCount(), 1);
  {
    // The creator's reference goes to a holder that adopts it.
    RefHolder<Counted> adopted = RefHolder<Counted>::Adopt(object);
    EXPECT_EQ(object->RefCount(), 1);
  }
  EXPECT_EQ(destroyed, 1);
}

TEST(RefHolderTest, HandsItsReferenceOutAndResets) {
  int destroyed = 0;
  auto* first = new Counted(&destroyed);
  first->AddRef();
  RefHolder<Counted> holder = RefHolder<Counted>::Adopt(first);
  Counted* out = holder.Detach();
  EXPECT_FALSE(holder);
  EXPECT_EQ(out->RefCount(), 1);  // the reference went out with it
  holder.Reset(out);             // and comes back
  auto* second = new Counted(&destroyed);
  second->AddRef();
  holder.Reset(second);
  EXPECT_EQ(destroyed, 1);  // the first went when it was replaced
  holder.Reset();
  EXPECT_EQ(destroyed, 2);
  RefHolder<Counted> empty = RefHolder<Counted>::Share(nullptr);
  EXPECT_EQ(empty.Get(), nullptr);
}

TEST(RefHolderTest, ReleasesAnInterfaceThroughItsReleaseSlot) {
  ReleaseOnly object;
  {
    RefHolder<ReleaseOnly> holder = RefHolder<ReleaseOnly>::Adopt(&object);
    RefHolder<ReleaseOnly> moved = std::move(holder);
  }
  EXPECT_EQ(object.released, 1);
  static_assert(!std::is_copy_constructible_v<RefHolder<ReleaseOnly>>);
}

}  // namespace
