// An intermediate node of the dependency graph that a test sets and reads directly.
#ifndef TESTS_DSI_BUILDERS_SETTABLENODE_H
#define TESTS_DSI_BUILDERS_SETTABLENODE_H

#include <string>

#include "midt/IntermediateNode.h"

namespace dsi_test {

template <typename T>
struct Node : midt::IntermediateNode<T> {
  explicit Node(const std::string& name, const T& value = T()) : midt::IntermediateNode<T>(name) {
    this->getCoercedWriter()->writeCoerced(value);
  }
  void set(const T& value) {
    this->getCoercedWriter()->writeCoerced(value);
    this->getDependency()->markResolveRequired();
  }
  T get() { return this->getCoercedReader()->readCoerced(); }
};

}  // namespace dsi_test

#endif
