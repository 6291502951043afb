// CXFixedTable: the chained hash map of the proxy's chart and font tables.
// 17 buckets that never grow or shrink, nodes taken from blocks of 10 and
// recycled through a free list; the bucket array exists only while the
// table holds entries. The values are pointers the caller owns through the
// table (the table never deletes them).
//
// Traits give the key type, the type a key is looked up by, the bucket of a
// key and the equality of a stored key with a looked-up one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

#include "framework/allocation_failures.h"

template <class Traits>
class CXFixedTable {
 public:
  using Key = typename Traits::Key;
  using Lookup = typename Traits::Lookup;
  using Value = typename Traits::Value;

  static constexpr uint32_t kBucketCount = 17;
  static constexpr int kNodesPerBlock = 10;

  CXFixedTable() = default;
  ~CXFixedTable() { RemoveAll(); }
  CXFixedTable(const CXFixedTable&) = delete;
  CXFixedTable& operator=(const CXFixedTable&) = delete;

  int32_t GetCount() const { return m_count; }
  bool HasBuckets() const { return m_buckets != nullptr; }

  // The value stored under the key, or null.
  Value* Find(Lookup key) const {
    Node* node = FindNode(key);
    return node != nullptr ? node->value : nullptr;
  }

  // The value slot of the key, made (holding null) when absent; null when
  // the bucket array or a node block cannot be allocated (nothing changes).
  Value** SetAt(Lookup key) {
    if (Node* node = FindNode(key)) return &node->value;
    if (m_buckets == nullptr) {
      m_buckets = NotedIfNull(new (std::nothrow) Node*[kBucketCount]());
      if (m_buckets == nullptr) return nullptr;
    }
    if (m_free == nullptr && !AddBlock()) {
      if (m_count == 0) FreeBuckets();
      return nullptr;
    }
    Node* node = m_free;
    m_free = node->next;
    ++m_count;
    node->key = Traits::MakeKey(key);
    node->value = nullptr;
    node->bucket = Traits::Hash(key) % kBucketCount;
    node->next = m_buckets[node->bucket];
    m_buckets[node->bucket] = node;
    return &node->value;
  }

  // Removes the key's entry (the value is not deleted); the last removal
  // empties the table. False when absent.
  bool RemoveKey(Lookup key) {
    if (m_buckets == nullptr) return false;
    Node** link = &m_buckets[Traits::Hash(key) % kBucketCount];
    for (; *link != nullptr; link = &(*link)->next) {
      if (!Traits::Equal((*link)->key, key)) continue;
      Node* node = *link;
      *link = node->next;
      node->key = Key();
      node->next = m_free;
      m_free = node;
      if (--m_count == 0) RemoveAll();
      return true;
    }
    return false;
  }

  // Forgets every entry and frees the buckets and node blocks.
  void RemoveAll() {
    FreeBuckets();
    while (m_blocks != nullptr) {
      Block* next = m_blocks->next;
      Node* nodes = m_blocks->Nodes();
      for (int i = 0; i < kNodesPerBlock; ++i) nodes[i].~Node();
      ::operator delete(m_blocks);
      m_blocks = next;
    }
    m_free = nullptr;
    m_count = 0;
  }

  // Calls visit(key, value) for every entry, bucket by bucket.
  template <class F>
  void ForEach(F&& visit) const {
    if (m_buckets == nullptr) return;
    for (uint32_t b = 0; b < kBucketCount; ++b)
      for (Node* node = m_buckets[b]; node != nullptr; node = node->next) visit(node->key, node->value);
  }

  // The first entry whose value is value; its key, or null.
  const Key* KeyOf(const Value* value) const {
    const Key* found = nullptr;
    ForEach([&](const Key& key, Value* v) {
      if (v == value && found == nullptr) found = &key;
    });
    return found;
  }

  // Stores replacement as the value of the entry holding value; false when
  // none holds it.
  bool ReplaceValue(const Value* value, Value* replacement) {
    if (m_buckets == nullptr) return false;
    for (uint32_t b = 0; b < kBucketCount; ++b)
      for (Node* node = m_buckets[b]; node != nullptr; node = node->next)
        if (node->value == value) {
          node->value = replacement;
          return true;
        }
    return false;
  }

 private:
  struct Node {
    Node* next = nullptr;
    uint32_t bucket = 0;
    Key key{};  // empty while the node is free
    Value* value = nullptr;
  };
  // One allocation: the link, then the nodes, made when the block is.
  struct Block {
    Block* next;
    alignas(Node) unsigned char storage[sizeof(Node) * kNodesPerBlock];
    Node* Nodes() { return std::launder(reinterpret_cast<Node*>(storage)); }
  };

  Node* FindNode(Lookup key) const {
    if (m_buckets == nullptr) return nullptr;
    for (Node* node = m_buckets[Traits::Hash(key) % kBucketCount]; node != nullptr; node = node->next)
      if (Traits::Equal(node->key, key)) return node;
    return nullptr;
  }

  bool AddBlock() {
    auto* block = static_cast<Block*>(NotedIfNull(::operator new(sizeof(Block), std::nothrow)));
    if (block == nullptr) return false;
    block->next = m_blocks;
    m_blocks = block;
    for (int i = 0; i < kNodesPerBlock; ++i) new (block->storage + i * sizeof(Node)) Node();
    Node* nodes = block->Nodes();
    for (int i = kNodesPerBlock - 1; i >= 0; --i) {
      nodes[i].next = m_free;
      m_free = &nodes[i];
    }
    return true;
  }

  void FreeBuckets() {
    delete[] m_buckets;
    m_buckets = nullptr;
  }

  Node** m_buckets = nullptr;
  int32_t m_count = 0;
  Node* m_free = nullptr;
  Block* m_blocks = nullptr;
};
