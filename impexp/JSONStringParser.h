// Turning a document text into a parsed document that follows the configuration schema, and
// building that schema from the document's and the entities' parts.
#ifndef IMPEXP_JSONSTRINGPARSER_H
#define IMPEXP_JSONSTRINGPARSER_H

#include <memory>
#include <string>

#include "impexp/RapidJson.h"

namespace impexp {

// The schema of the document without its "attributes" member, and that of the "attributes"
// array; JSONSchemaGenerator joins them.
extern const char* const kDocumentSchemaText;
extern const char* const kAttributeArraySchemaText;

// Containers nested deeper than this are refused as a corrupted format: neither parsing nor
// validation may run out of stack on an outside text.
constexpr int kMaximumNesting = 64;

// A new document holding the value of the text (up to its first NUL) or the parse error:
// strict JSON, one value with nothing but JSON white space around it. Parsing does not recurse.
JsonDocumentPtr parseJSONText(const char* text);

class JSONStringParserInterface {
 public:
  virtual ~JSONStringParserInterface() = default;
  // The parsed document when the text is JSON that follows the schema. Refusals: a null text
  // 0xBFFA9053, not JSON (or nested too deep, or an object repeating a member name, named by
  // its place) 0xBFFA87B6, a schema violation 0xBFFA87B7 with
  // the violated rule, its keyword and the place in the document.
  virtual JsonDocumentPtr parse(const char* text) = 0;
};

class JSONStringParser : public JSONStringParserInterface {
 public:
  explicit JSONStringParser(std::string schemaText) : schemaText_(std::move(schemaText)) {}
  JsonDocumentPtr parse(const char* text) override;

 private:
  std::string schemaText_;
};

class SchemaGeneratorInterface {
 public:
  virtual ~SchemaGeneratorInterface() = default;
  // Adds the entity's schema as the last member of "properties" and, when required, its name
  // as the last element of "required".
  virtual void addEntity(const std::string& name, const std::string& schema, bool required) = 0;
  // The schema in compact form, without any white space.
  virtual std::string generate() = 0;
};

class JSONSchemaGenerator : public SchemaGeneratorInterface {
 public:
  JSONSchemaGenerator();
  JSONSchemaGenerator(const JSONSchemaGenerator&) = delete;
  JSONSchemaGenerator& operator=(const JSONSchemaGenerator&) = delete;

  void addEntity(const std::string& name, const std::string& schema, bool required) override;
  std::string generate() override;

 private:
  std::shared_ptr<JsonDocument> schema_;
};

}  // namespace impexp

#endif
