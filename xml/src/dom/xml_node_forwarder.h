// CXMLNodeForwarder: the forwarding object that presents an inner node
// object through a wider interface (Interface begins with the 45 IXMLNode
// slots). Fields: table, count, inner object, of which it owns one
// reference. Slots 2 to 35 go to the inner object, except 5 (the inner
// slot 4, then this object is released) and 24 (null).
#pragma once

#include <new>

#include "framework/allocation_failures.h"
#include "framework/ref_holder.h"
#include "dom/xml_node_object.h"

namespace xml {

template <class Interface, class Inner>
class CXMLNodeForwarder : public Interface {
 public:
  // Takes over one reference of inner.
  explicit CXMLNodeForwarder(Inner* inner) : m_inner(inner) {}

  int GetType() override { return m_inner != nullptr ? m_inner->GetType() : 0; }
  const unsigned char* GetName() override { return m_inner ? m_inner->GetName() : nullptr; }
  IXMLNode* GetNextSibling() override { return m_inner ? m_inner->GetNextSibling() : nullptr; }
  IXMLNode* MoveNext() override {
    IXMLNode* next = m_inner != nullptr ? m_inner->GetNextSibling() : nullptr;
    this->Release();
    return next;
  }
  IXMLNode* GetPreviousSibling() override {
    return m_inner ? m_inner->GetPreviousSibling() : nullptr;
  }
  IXMLNode* GetParent() override { return m_inner ? m_inner->GetParent() : nullptr; }
  IXMLNode* GetFirstChild() override { return m_inner ? m_inner->GetFirstChild() : nullptr; }
  IXMLNode* GetLastChild() override { return m_inner ? m_inner->GetLastChild() : nullptr; }
  IXMLDocument* GetOwnerDocument() override {
    return m_inner ? m_inner->GetOwnerDocument() : nullptr;
  }
  const unsigned char* GetContent() override { return m_inner ? m_inner->GetContent() : nullptr; }
  IXMLNode* FindSibling(const WCHAR* name) override {
    return m_inner ? m_inner->FindSibling(name) : nullptr;
  }
  IXMLAttribute* GetFirstAttribute() override {
    return m_inner ? m_inner->GetFirstAttribute() : nullptr;
  }
  int GetAttributeValue(const unsigned char* name, CXWString* value) override {
    return m_inner ? m_inner->GetAttributeValue(name, value) : 0;
  }
  IXMLAttribute* GetAttribute(const unsigned char* name) override {
    return m_inner ? m_inner->GetAttribute(name) : nullptr;
  }
  IXMLAttribute* AddAttribute(const WCHAR* name, const WCHAR* value) override {
    return m_inner ? m_inner->AddAttribute(name, value) : nullptr;
  }
  IXMLNode* AddChildElement(const WCHAR* name, const WCHAR* content, IXMLNamespace* ns) override {
    return m_inner ? m_inner->AddChildElement(name, content, ns) : nullptr;
  }
  IXMLNode* AddTextChild(const WCHAR* name, const WCHAR* text, IXMLNamespace* ns) override {
    return m_inner ? m_inner->AddTextChild(name, text, ns) : nullptr;
  }
  IXMLNode* AppendChild(IXMLNode* child) override {
    return m_inner ? m_inner->AppendChild(child) : nullptr;
  }
  IXMLNode* AppendChildList(IXMLNode* first) override {
    return m_inner ? m_inner->AppendChildList(first) : nullptr;
  }
  IXMLNode* AddSibling(IXMLNode* sibling) override {
    return m_inner ? m_inner->AddSibling(sibling) : nullptr;
  }
  _xmlNode* GetRawNode() override { return m_inner ? m_inner->GetRawNode() : nullptr; }
  _xmlNode* FindSiblingRaw(const WCHAR* name) override {
    return m_inner ? m_inner->FindSiblingRaw(name) : nullptr;
  }
  IXMLNode* GetDeclaration() override { return nullptr; }
  IXMLNode* AddNextSibling(IXMLNode* sibling) override {
    return m_inner ? m_inner->AddNextSibling(sibling) : nullptr;
  }
  IXMLNode* AddPreviousSibling(IXMLNode* sibling) override {
    return m_inner ? m_inner->AddPreviousSibling(sibling) : nullptr;
  }
  int GetPath(unsigned char** path) override { return m_inner ? m_inner->GetPath(path) : 0; }
  IXMLNode* AddChildElementRaw(const unsigned char* name, const unsigned char* content,
                               IXMLNamespace* ns) override {
    return m_inner ? m_inner->AddChildElementRaw(name, content, ns) : nullptr;
  }
  IXMLAttribute* AddAttributeRaw(const unsigned char* name, const unsigned char* value) override {
    return m_inner ? m_inner->AddAttributeRaw(name, value) : nullptr;
  }
  void Remove() override {
    if (m_inner != nullptr) m_inner->Remove();
  }
  IXMLNode* FindPreviousSibling(const WCHAR* name) override {
    return m_inner ? m_inner->FindPreviousSibling(name) : nullptr;
  }
  int GetNodePath(unsigned char** path) override {
    return m_inner ? m_inner->GetNodePath(path) : 0;
  }
  const unsigned char* GetNamespacePrefix() override {
    return m_inner ? m_inner->GetNamespacePrefix() : nullptr;
  }
  const unsigned char* GetNamespaceURI() override {
    return m_inner ? m_inner->GetNamespaceURI() : nullptr;
  }
  IXMLNode* AddTextChildRaw(const unsigned char* name, const unsigned char* text,
                            IXMLNamespace* ns) override {
    return m_inner ? m_inner->AddTextChildRaw(name, text, ns) : nullptr;
  }

  Inner* InnerNode() const { return m_inner; }

 protected:
  // Releases the inner object.
  ~CXMLNodeForwarder() {
    if (m_inner != nullptr) m_inner->Release();
  }

  Inner* m_inner;
};

// A new forwarding object of class Object over a new Inner over raw, holding
// one reference; null when raw is null or memory runs out (never an object
// without its inner node). Object befriends it for its constructor, which
// takes over the inner node's reference.
template <class Object, class Inner, class Raw>
Object* CreateForwardingObject(Raw raw) {
  if (raw == nullptr) return nullptr;
  RefHolder<Inner> inner = ShareRef(NotedIfNull(new (std::nothrow) Inner(raw)));
  if (!inner) return nullptr;
  auto* object = NotedIfNull(new (std::nothrow) Object(inner.Get()));
  if (object == nullptr) return nullptr;
  static_cast<void>(inner.Detach());
  object->AddRef();
  return object;
}

}  // namespace xml
