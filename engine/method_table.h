// A component class's table of methods callable by name: delayed and repeating
// invocations, and messages carrying one string (from the Java side).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

class MethodTable {
 public:
  using Method = std::function<void(Component&, const std::string&)>;

  // Builds a table for component class C:
  //   static const auto table = MethodTable::of<C>().add("Name", &C::Name);
  template <class C>
  class Builder;
  template <class C>
  static Builder<C> of();

  const Method* find(std::string_view name) const {
    for (const auto& entry : entries_) {
      if (entry.first == name) return &entry.second;
    }
    return nullptr;
  }
  bool empty() const { return entries_.empty(); }

  static const MethodTable& none() {
    static const MethodTable table;
    return table;
  }

 private:
  std::vector<std::pair<std::string, Method>> entries_;
};

template <class C>
class MethodTable::Builder {
 public:
  Builder& add(std::string name, void (C::*method)()) {
    table_.entries_.emplace_back(std::move(name), [method](Component& target, const std::string&) {
      (static_cast<C&>(target).*method)();
    });
    return *this;
  }
  Builder& add(std::string name, void (C::*method)(const std::string&)) {
    table_.entries_.emplace_back(std::move(name), [method](Component& target, const std::string& text) {
      (static_cast<C&>(target).*method)(text);
    });
    return *this;
  }
  // Keeps the entries of a base class's table (a derived class adds to them).
  Builder& inherit(const MethodTable& base) {
    for (const auto& entry : base.entries_) table_.entries_.push_back(entry);
    return *this;
  }
  operator MethodTable() const { return table_; }

 private:
  MethodTable table_;
};

template <class C>
MethodTable::Builder<C> MethodTable::of() {
  return {};
}

}  // namespace engine
