// What a vertex walk reports while the graph describes itself (the Graphviz dump).
#ifndef MIDT_SERIALIZEVISITORINTERFACE_H
#define MIDT_SERIALIZEVISITORINTERFACE_H

#include <string>

namespace midt {

// Kinds of a vertex: how it is drawn.
constexpr unsigned kVertexDesired = 0;  // desired value of an attribute: dashed ellipse
constexpr unsigned kVertexCoerced = 1;  // coerced value of an attribute: ellipse
constexpr unsigned kVertexHexagon = 2;  // drawn as a hexagon; nothing of this system uses it
constexpr unsigned kVertexBuilder = 3;  // a builder: box

// Kinds of an edge: how the walk reached it, shown as its colour.
constexpr unsigned kEdgeToInput = 0;      // inputs walk, from a vertex to an input: green
constexpr unsigned kEdgeToDependent = 1;  // inputs walk, from a vertex to a dependent: black
constexpr unsigned kEdgeBlue = 2;         // blue; nothing of this system reports it
constexpr unsigned kEdgeReachable = 3;    // reachability walk, outside the inputs closure: red

// No virtual destructor: visitors are never deleted through this interface.
class SerializeVisitorInterface {
 public:
  // One edge, reported from the vertex named first.
  virtual void visitEdge(const std::string& from, const std::string& to, unsigned kind) = 0;
  // A vertex of an attribute: its label is made from the id and the channel name.
  virtual void visitAttributeVertex(const std::string& name, unsigned kind, int id,
                                    const std::string& channel) = 0;
  // A vertex with its label (empty: the name shows).
  virtual void visitVertex(const std::string& name, unsigned kind, const std::string& label) = 0;

 protected:
  ~SerializeVisitorInterface() = default;
};

}  // namespace midt

#endif
