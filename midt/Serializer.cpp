/*
 * Turns the visits of a graph walk into Graphviz DOT lines, appended to one string in visit order.
 * Each edge becomes a quoted "from"->"to" line coloured by its kind, unless the settings exclude
 * that kind. Each vertex becomes a line whose attribute list holds a label, shape and style, each
 * only when it applies. Attribute vertices build their label from the formatter chosen by kind,
 * plus "@channel".
 */
#include "midt/Serializer.h"

#include <cstdint>
#include <cstdio>

namespace midt {

namespace {

// The id as the vertex names write it: unsigned, so that an id from 2^31 on labels its vertex
// with the same number its name carries.
std::string decimal(int id) {
  // Sixteen bytes hold any 32-bit unsigned value, which has at most 10 digits plus the terminator;
  // for example, -1 prints as 4294967295.
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%u", static_cast<unsigned>(id));
  return buffer;
}

const char* edgeColour(unsigned kind) noexcept {
  switch (kind) {
    case kEdgeToInput:
      return "green";
    case kEdgeToDependent:
      return "black";
    case kEdgeBlue:
      return "blue";
    case kEdgeReachable:
      return "red";
    default:
      // An unknown kind still writes a colour attribute, with an empty value: color="".
      return "";
  }
}

const char* vertexShape(unsigned kind) noexcept {
  switch (kind) {
    case kVertexDesired:
    case kVertexCoerced:
      return "ellipse";
    case kVertexHexagon:
      return "hexagon";
    case kVertexBuilder:
      return "box";
    default:
      // Null makes visitVertex leave the shape attribute out.
      return nullptr;
  }
}

const char* vertexStyle(unsigned kind) noexcept { return kind == kVertexDesired ? "dashed" : nullptr; }

}  // namespace

SerializerSettings::SerializerSettings() : firstIdFormatter(&decimal), secondIdFormatter(&decimal) {}

Serializer::Serializer(const SerializerSettings& serializerSettings)
    : indent("   "), settings(serializerSettings) {}

void Serializer::visitEdge(const std::string& from, const std::string& to, unsigned kind) {
  // The excluded kinds are ints; a kind beyond their range cannot be among them.
  if (kind <= static_cast<unsigned>(INT32_MAX) &&
      settings.excludedEdgeKinds.count(static_cast<int>(kind)) != 0)
    return;
  text += indent + "\"" + from + "\"->\"" + to + "\" [color=\"" + edgeColour(kind) + "\"];\n";
}

void Serializer::visitAttributeVertex(const std::string& name, unsigned kind, int id,
                                      const std::string& channel) {
  std::string label;
  // Builder and unknown kinds get no id label. For example, kind 3 with channel "ch1" gives the
  // label "@ch1".
  if (kind == kVertexDesired || kind == kVertexCoerced) {
    label = settings.firstIdFormatter(id);
  } else if (kind == kVertexHexagon) {
    label = settings.secondIdFormatter(id);
  }
  if (!channel.empty()) label += "@" + channel;
  visitVertex(name, kind, label);
}

void Serializer::visitVertex(const std::string& name, unsigned kind, const std::string& label) {
  std::string attributes;
  // Each attribute ends with a comma, so kind 0 with label "7" writes
  // [label="7",shape=ellipse,style=dashed,].
  if (!label.empty()) attributes += "label=\"" + label + "\",";
  if (const char* shape = vertexShape(kind)) attributes += std::string("shape=") + shape + ",";
  if (const char* style = vertexStyle(kind)) attributes += std::string("style=") + style + ",";
  text += indent + "\"" + name + "\" [" + attributes + "];\n";
}

std::string Serializer::getGraphText() const { return "digraph dependency_tree {\n" + text + "}\n"; }

}  // namespace midt
