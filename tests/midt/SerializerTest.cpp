// The Graphviz text of the graph.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GraphTestSupport.h"
#include "midt/DependencyAttribute.h"
#include "midt/RootNode.h"
#include "midt/Serializer.h"
#include "midt/builders/BuilderBase.h"

namespace {

using midt::Serializer;
using midt::SerializerSettings;

// Returns only the text between the fixed opening line and the closing "}\n". Both ends are
// checked first, so a broken frame is reported as its own failure and not only as a wrong body.
std::string body(const Serializer& serializer) {
  const std::string text = serializer.getGraphText();
  const std::string head = "digraph dependency_tree {\n";
  EXPECT_EQ(text.substr(0, head.size()), head);
  EXPECT_EQ(text.substr(text.size() - 2), "}\n");
  // The opening line is 26 characters. For the empty graph the text is 28 characters long, so the
  // body length is 28 - 26 - 2 = 0, an empty string.
  return text.substr(head.size(), text.size() - head.size() - 2);
}

TEST(Serializer, EmptyGraph) {
  Serializer serializer;
  // With nothing visited, the text is only the frame that body() strips.
  EXPECT_EQ(serializer.getGraphText(), "digraph dependency_tree {\n}\n");
}

// Each case runs a single visit on a new serializer and gives the one line it must write. Every
// line is indented three spaces. Every attribute list keeps a trailing comma inside its brackets.
TEST(Serializer, LinesOfEachKind) {
  struct Case {
    std::function<void(Serializer&)> visit;
    const char* line;
  };
  // Edge kinds 0 to 3 give green, black, blue and red, and an unknown kind such as 7 gives an
  // empty colour without failing. Vertex kind 3 is a box and kind 2 a labelled hexagon. Attribute
  // vertex kind 0 is a dashed ellipse labelled with the id. Kind 1 is a solid ellipse labelled
  // id@channel. The unknown kind 5 keeps only "@ch" as its label.
  const Case cases[] = {
      {[](Serializer& s) { s.visitEdge("A", "B", 0); }, "   \"A\"->\"B\" [color=\"green\"];\n"},
      {[](Serializer& s) { s.visitEdge("A", "B", 1); }, "   \"A\"->\"B\" [color=\"black\"];\n"},
      {[](Serializer& s) { s.visitEdge("A", "B", 2); }, "   \"A\"->\"B\" [color=\"blue\"];\n"},
      {[](Serializer& s) { s.visitEdge("A", "B", 3); }, "   \"A\"->\"B\" [color=\"red\"];\n"},
      {[](Serializer& s) { s.visitEdge("A", "B", 7); }, "   \"A\"->\"B\" [color=\"\"];\n"},
      {[](Serializer& s) { s.visitVertex("B", 3, ""); }, "   \"B\" [shape=box,];\n"},
      {[](Serializer& s) { s.visitVertex("B", 7, ""); }, "   \"B\" [];\n"},
      {[](Serializer& s) { s.visitVertex("H", 2, "x"); }, "   \"H\" [label=\"x\",shape=hexagon,];\n"},
      {[](Serializer& s) { s.visitAttributeVertex("1250005::Desired", 0, 1250005, ""); },
       "   \"1250005::Desired\" [label=\"1250005\",shape=ellipse,style=dashed,];\n"},
      {[](Serializer& s) { s.visitAttributeVertex("1150001@1::Coerced", 1, 1150001, "1"); },
       "   \"1150001@1::Coerced\" [label=\"1150001@1\",shape=ellipse,];\n"},
      {[](Serializer& s) { s.visitAttributeVertex("V", 5, 42, "ch"); }, "   \"V\" [label=\"@ch\",];\n"},
  };
  for (const Case& c : cases) {
    // Naming the expected line in the trace shows which case failed.
    SCOPED_TRACE(c.line);
    // A fresh serializer per case keeps each body to exactly that one line.
    Serializer serializer;
    c.visit(serializer);
    EXPECT_EQ(body(serializer), c.line);
  }
}

// Settings replace the id-to-label functions and filter edges by kind. Kind 0 attribute vertices
// use firstIdFormatter (5 becomes "first5") and kind 2 use secondIdFormatter (6 becomes
// "second6").
TEST(Serializer, SettingsChooseLabelsAndExcludedEdges) {
  SerializerSettings settings;
  settings.firstIdFormatter = [](int id) { return "first" + std::to_string(id); };
  settings.secondIdFormatter = [](int id) { return "second" + std::to_string(id); };
  // Excluding kind 0 drops only the green edge: the black edge is still written, and vertices are
  // unaffected.
  settings.excludedEdgeKinds = {0};
  Serializer serializer(settings);
  serializer.visitEdge("A", "B", 0);
  serializer.visitEdge("A", "B", 1);
  serializer.visitAttributeVertex("D", 0, 5, "");
  serializer.visitAttributeVertex("H", 2, 6, "");
  EXPECT_EQ(body(serializer),
            "   \"A\"->\"B\" [color=\"black\"];\n"
            "   \"D\" [label=\"first5\",shape=ellipse,style=dashed,];\n"
            "   \"H\" [label=\"second6\",shape=hexagon,];\n");
}

// A kind 0 attribute vertex calls the first formatter. Since that formatter is empty, the call
// throws std::bad_function_call. The box line written before the throw remains, and no part of the
// failed vertex appears.
TEST(Serializer, EmptyFormatterThrowsAndKeepsEarlierLines) {
  SerializerSettings settings;
  settings.firstIdFormatter = nullptr;
  Serializer serializer(settings);
  serializer.visitVertex("B", 3, "");
  EXPECT_THROW(serializer.visitAttributeVertex("D", 0, 5, ""), std::bad_function_call);
  EXPECT_EQ(body(serializer), "   \"B\" [shape=box,];\n");
}

// A builder reduced to its name, with a resolve that does nothing, so only its vertex and edges
// are serialized.
class Named : public midt::BuilderBase {
 public:
  Named(const char* name) : BuilderBase(nullptr, name) {}
  void resolve() override {}
};

TEST(Serializer, TwoBuildersFromEitherEnd) {
  Named x("X"), y("Y");
  midt::DependencyOwner edge;
  // One DependencyOwner links the two builders, so a walk from either builder reaches the other.
  edge.associate(&x, &y);

  Serializer fromX;
  x.getDependency()->serialize(fromX);
  // The starting vertex comes first, then its edge, then the other vertex and its edge back. X->Y
  // is green when walked from X but red when reached from Y, while Y->X is black both ways.
  EXPECT_EQ(fromX.getGraphText(),
            "digraph dependency_tree {\n"
            "   \"X\" [shape=box,];\n"
            "   \"X\"->\"Y\" [color=\"green\"];\n"
            "   \"Y\" [shape=box,];\n"
            "   \"Y\"->\"X\" [color=\"black\"];\n"
            "}\n");

  Serializer fromY;
  y.getDependency()->serialize(fromY);
  EXPECT_EQ(fromY.getGraphText(),
            "digraph dependency_tree {\n"
            "   \"Y\" [shape=box,];\n"
            "   \"Y\"->\"X\" [color=\"black\"];\n"
            "   \"X\" [shape=box,];\n"
            "   \"X\"->\"Y\" [color=\"red\"];\n"
            "}\n");
}

TEST(Serializer, AttributeVerticesAreEllipses) {
  atat::AttributeRegistry registry = midt_test::makeRegistry();
  midt::DependencyAttribute<bool> enabled(1250005, nullptr, registry, true, nullptr, nullptr);
  Serializer serializer;
  // An attribute's coerced dependency links to its desired one. The coerced vertex is a solid
  // ellipse and the desired one is dashed. With a null channel, both labels are the bare id with
  // no '@'.
  enabled.recruitCoercedDependency()->getDependency()->serialize(serializer);
  EXPECT_EQ(body(serializer),
            "   \"1250005::Coerced\" [label=\"1250005\",shape=ellipse,];\n"
            "   \"1250005::Coerced\"->\"1250005::Desired\" [color=\"green\"];\n"
            "   \"1250005::Desired\" [label=\"1250005\",shape=ellipse,style=dashed,];\n"
            "   \"1250005::Desired\"->\"1250005::Coerced\" [color=\"black\"];\n");
}

// Ids are unsigned: one from 2^31 on names and labels its vertices with the same number.
TEST(Serializer, IdsFromTwoToThe31stAreWrittenUnsigned) {
  atat::AttributeRegistry registry = midt_test::makeRegistry();
  // The cast gives a negative int32, yet the names and labels below read 2147483648. The "3"
  // becomes the @3 suffix on both the vertex name and its label.
  midt::DependencyAttribute<bool> flag(static_cast<std::int32_t>(0x80000000u), "3", registry, true, nullptr, nullptr);
  Serializer serializer;
  flag.recruitCoercedDependency()->getDependency()->serialize(serializer);
  EXPECT_EQ(body(serializer),
            "   \"2147483648@3::Coerced\" [label=\"2147483648@3\",shape=ellipse,];\n"
            "   \"2147483648@3::Coerced\"->\"2147483648@3::Desired\" [color=\"green\"];\n"
            "   \"2147483648@3::Desired\" [label=\"2147483648@3\",shape=ellipse,style=dashed,];\n"
            "   \"2147483648@3::Desired\"->\"2147483648@3::Coerced\" [color=\"black\"];\n");
}

TEST(Serializer, LoneRootWritesNothing) {
  // A root with no builders has nothing to draw; the root itself never gets a vertex line.
  midt::RootNode root("Verify Root Node");
  Serializer serializer;
  root.getDependency().serialize(serializer);
  EXPECT_EQ(serializer.getGraphText(), "digraph dependency_tree {\n}\n");
}

TEST(Serializer, RootWithBuilderDrawsTheBuilderOnly) {
  midt::RootNode root("Commit Root Node");
  std::vector<std::string> log;
  // The builder is constructed against the root's own dependency.
  root.addBuilder(new midt_test::RecordingBuilder(&root.getDependency(), "B", log));
  Serializer serializer;
  root.getDependency().serialize(serializer);
  // Serializing twice into one serializer writes the graph twice: the marks of the first walk
  // are cleared, not kept as "already written".
  root.getDependency().serialize(serializer);
  // The root appears only as the source of the green edge and the target of the black one, never
  // as a vertex line of its own.
  const std::string once =
      "   \"Commit Root Node\"->\"B\" [color=\"green\"];\n"
      "   \"B\" [shape=box,];\n"
      "   \"B\"->\"Commit Root Node\" [color=\"black\"];\n";
  // Two full walks append to the same text, so the body is the three lines twice over.
  EXPECT_EQ(body(serializer), once + once);
}

}  // namespace
