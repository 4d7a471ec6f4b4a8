// The visitor that writes the graph as Graphviz text.
#ifndef MIDT_SERIALIZER_H
#define MIDT_SERIALIZER_H

#include <functional>
#include <set>
#include <string>

#include "midt/SerializeVisitorInterface.h"

namespace midt {

struct SerializerSettings {
  // Both formatters write the id in decimal; no edge kind is excluded.
  SerializerSettings();

  // Label of desired and coerced attribute vertices.
  std::function<std::string(int)> firstIdFormatter;
  // Label of hexagon attribute vertices.
  std::function<std::string(int)> secondIdFormatter;
  // Edges of these kinds are not written.
  std::set<int> excludedEdgeKinds;
};

class Serializer : public SerializeVisitorInterface {
 public:
  explicit Serializer(const SerializerSettings& settings = SerializerSettings());

  void visitEdge(const std::string& from, const std::string& to, unsigned kind) override;
  // An empty formatter throws std::bad_function_call; the text keeps what was written before.
  void visitAttributeVertex(const std::string& name, unsigned kind, int id,
                            const std::string& channel) override;
  void visitVertex(const std::string& name, unsigned kind, const std::string& label) override;

  // "digraph dependency_tree {\n", the lines so far, "}\n". Any time, no change.
  std::string getGraphText() const;

 private:
  std::string indent;
  SerializerSettings settings;
  std::string text;
};

}  // namespace midt

#endif
