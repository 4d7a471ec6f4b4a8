// The importer-exporter over sessions of the stand-in engine: which attributes a document
// holds and in which order, the buffer contract, imports that are refused before anything is
// written and imports that stop at a refused value; save and restore.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ImpexpTestSupport.h"
#include "impexp/ImpexpErrors.h"
#include "impexp/ImporterExporter.h"
#include "impexp/LiveAttributes.h"
#include "impexp/SaverRestorer.h"
#include "miivi/IviWrapper.h"
#include "support/iviengine/IviEngine.h"

namespace {

using impexp_test::code;
using impexp_test::idUsage;
using impexp_test::refusal;
using impexp_test::stringUsage;
using impexp_test::usage;

constexpr zuivi::ViAttr kCount = 1150900;    // ViInt32
constexpr zuivi::ViAttr kLevel = 1150901;    // ViReal64, never set by the tests that export
constexpr zuivi::ViAttr kFixed = 1150902;    // ViString, not user-writable
constexpr zuivi::ViAttr kRange = 1150903;    // ViReal64 per channel "0", "1"
constexpr zuivi::ViAttr kSource = 1150904;   // ViString
constexpr zuivi::ViAttr kChecked = 1150905;  // ViInt32 whose write refuses 50
constexpr zuivi::ViAttr kWide = 1150906;     // ViInt64
constexpr zuivi::ViAttr kEnabled = 1150907;  // ViBoolean

// The check callback of kChecked. It refuses only 50 and accepts any other value.
zuivi::ViStatus refuseFifty(zuivi::ViSession, zuivi::ViSession, zuivi::ViConstString, zuivi::ViAttr,
                            zuivi::ViInt32 value) {
  return value == 50 ? zuivi::kErrorInvalidValue : 0;
}

// Desired values straight from the engine, counting the reads.
class EngineReader : public impexp::GetAttributeHelperInterface {
 public:
  // Each getter counts one read. FileExportFails… expects 0 reads, showing a file export fails
  // before any value is fetched.
  void getViInt32(miivi::IviWrapperInterface* w, const char* c, std::uint32_t id, std::int32_t* v) override {
    ++reads;
    w->getAttributeViInt32(c, id, 0, v, 0);
  }
  void getViInt64(miivi::IviWrapperInterface* w, const char* c, std::uint32_t id, std::int64_t* v) override {
    ++reads;
    zuivi::ViInt64 value = 0;
    w->getAttributeViInt64(c, id, 0, &value, 0);
    *v = value;
  }
  void getViReal64(miivi::IviWrapperInterface* w, const char* c, std::uint32_t id, double* v) override {
    ++reads;
    w->getAttributeViReal64(c, id, 0, v, 0);
  }
  void getViString(miivi::IviWrapperInterface* w, const char* c, std::uint32_t id, std::string* v) override {
    ++reads;
    // Strings are read through IviWrapper's std::string getter. The wrapper handed in is the one
    // EngineSession builds.
    static_cast<miivi::IviWrapper*>(w)->getAttributeString(c, id, 0, *v);
  }
  void getViAddr(miivi::IviWrapperInterface* w, const char* c, std::uint32_t id, void** v) override {
    ++reads;
    w->getAttributeViAddr(c, id, 0, v, 0);
  }
  void getViSession(miivi::IviWrapperInterface* w, const char* c, std::uint32_t id,
                    std::uint32_t* v) override {
    ++reads;
    w->getAttributeViSession(c, id, 0, v, 0);
  }
  void getViBoolean(miivi::IviWrapperInterface* w, const char* c, std::uint32_t id,
                    std::uint16_t* v) override {
    ++reads;
    w->getAttributeViBoolean(c, id, 0, v, 0);
  }
  int reads = 0;
};

// Records what the live attribute held when the import was about to write.
class RecordingPreparation : public impexp::ImportPreparationInterface {
 public:
  explicit RecordingPreparation(zuivi::ViSession vi) : vi_(vi) {}
  // Reads kCount at the moment of the call. The accepted import sees 9 there, not the document's
  // 7, which shows this runs before the first write.
  void beforeFirstWrite() override {
    ++calls;
    zuivi::Ivi_GetAttributeViInt32(vi_, "", kCount, 0, &countSeen);
  }
  // Appends "id/channel:type;". Here kCount is reported with type 1 and kRange with type 4.
  void afterLastWrite(const impexp::AttributeKey& written, std::int32_t type) override {
    lastWritten += std::to_string(written.id) + "/" + written.channel + ":" + std::to_string(type) + ";";
  }
  int calls = 0;
  zuivi::ViInt32 countSeen = -1;
  std::string lastWritten;

 private:
  zuivi::ViSession vi_;
};

class EngineSession {
 public:
  // Builds a simulated session and adds one attribute per constant above. Then wrapper, facade
  // factory and importer-exporter are built in that order, each taking a pointer to the one
  // before.
  EngineSession() {
    EXPECT_EQ(zuivi::Ivi_SpecificDriverNew("wavex4410", "Simulate=1", &vi), 0);
    EXPECT_EQ(zuivi::Ivi_AddAttributeViInt32(vi, kCount, "Count", 1, 0, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(zuivi::Ivi_AddAttributeViReal64(vi, kLevel, "Level", 0.5, 0, nullptr, nullptr, nullptr, 0), 0);
    EXPECT_EQ(zuivi::Ivi_AddAttributeViString(vi, kFixed, "Fixed", "f", zuivi::kValNotUserWritable, nullptr,
                                              nullptr),
              0);
    // The "Channel" table with instances "0" and "1" must exist before kRange is added as an
    // attribute repeated over it.
    EXPECT_EQ(zuivi::Ivi_BuildRepCapTable(vi, "Channel", "0,1"), 0);
    EXPECT_EQ(zuivi::Ivi_AddRepeatedAttributeViReal64(vi, "Channel", kRange, "Range", 1.0, 0, nullptr,
                                                      nullptr, nullptr, 0),
              0);
    EXPECT_EQ(zuivi::Ivi_AddAttributeViString(vi, kSource, "Source", "", 0, nullptr, nullptr), 0);
    // Never cached and checked by refuseFifty, so every write of kChecked reaches the check.
    EXPECT_EQ(zuivi::Ivi_AddAttributeViInt32(vi, kChecked, "Checked", 0, zuivi::kValNeverCache, nullptr,
                                             refuseFifty, nullptr),
              0);
    EXPECT_EQ(zuivi::Ivi_AddAttributeViInt64(vi, kWide, "Wide", 0, 0, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(zuivi::Ivi_AddAttributeViBoolean(vi, kEnabled, "Enabled", 0, 0, nullptr, nullptr), 0);
    wrapper = std::make_unique<miivi::IviWrapper>(vi);
    facades = std::make_unique<impexp::AttributeFacadeFactory>(wrapper.get(), &reader);
    importerExporter = std::make_unique<impexp::ImporterExporter>(
        &description, impexp::IviAttributeIterator::begin(wrapper.get(), facades.get()),
        impexp::IviAttributeIterator::end(wrapper.get(), facades.get()));
  }
  ~EngineSession() {
    // The importer-exporter, built over the wrapper's attribute iterators, is released before the
    // session is disposed.
    importerExporter.reset();
    zuivi::Ivi_Dispose(vi);
    zuivi::Ivi_ClearErrorInfo(0);
  }

  // Written as the user writes (marked as set by the user).
  void setInt32(zuivi::ViAttr id, zuivi::ViInt32 v) {
    EXPECT_EQ(zuivi::Ivi_SetAttributeViInt32(vi, "", id, 1, v), 0);
  }
  void setReal64(const char* channel, zuivi::ViAttr id, double v) {
    EXPECT_EQ(zuivi::Ivi_SetAttributeViReal64(vi, channel, id, 1, v), 0);
  }
  void setString(zuivi::ViAttr id, const char* v) {
    EXPECT_EQ(zuivi::Ivi_SetAttributeViString(vi, "", id, 1, v), 0);
  }
  zuivi::ViInt32 int32(zuivi::ViAttr id) {
    zuivi::ViInt32 v = 0;
    zuivi::Ivi_GetAttributeViInt32(vi, "", id, 0, &v);
    return v;
  }
  double real64(const char* channel, zuivi::ViAttr id) {
    double v = 0;
    zuivi::Ivi_GetAttributeViReal64(vi, channel, id, 0, &v);
    return v;
  }
  std::string string(zuivi::ViAttr id) {
    char v[256] = "";
    zuivi::Ivi_GetAttributeViString(vi, "", id, 0, sizeof v, v);
    return v;
  }
  // The two-call buffer contract: size 0 with a null buffer returns the size including the NUL,
  // then that size is filled.
  std::string exportText() {
    const std::int32_t needed = importerExporter->exportBuffer(0, nullptr);
    std::vector<char> buffer(static_cast<std::size_t>(needed));
    EXPECT_EQ(importerExporter->exportBuffer(needed, buffer.data()), 0);
    return buffer.data();
  }
  void importText(const std::string& text) {
    // The size passed excludes the terminating NUL.
    importerExporter->importBuffer(static_cast<std::int32_t>(text.size()), text.c_str());
  }

  zuivi::ViSession vi = 0;
  EngineReader reader;
  impexp::SessionDescription description{"Dev1", "", "Simulate=1", {{"Dev1", 0x7794}}, 1, 1};
  std::unique_ptr<miivi::IviWrapper> wrapper;
  std::unique_ptr<impexp::AttributeFacadeFactory> facades;
  std::unique_ptr<impexp::ImporterExporter> importerExporter;
};

// The "attributes" array of a document as "id/channel=value" lines.
std::string attributeLines(const std::string& text) {
  // Values are re-serialised as JSON, so texts keep their quotes and the lines compare as a
  // document would write them.
  rapidjson::Document document;
  document.Parse(text.c_str());
  std::string lines;
  for (const auto& entry : document["attributes"].GetArray()) {
    rapidjson::StringBuffer value;
    rapidjson::Writer<rapidjson::StringBuffer> writer(value);
    entry["value"].Accept(writer);
    lines += std::to_string(entry["id"].GetUint()) + "/" + entry["channel"].GetString() + "=" +
             value.GetString() + "\n";
  }
  return lines;
}

// The document with its "attributes" array replaced.
std::string withAttributes(const std::string& text, const std::string& attributesJson) {
  // Cuts at the first "attributes" key and closes the object. This relies on attributes being the
  // document's last member, as the rendering tests show.
  const std::size_t at = text.find("\"attributes\"");
  return text.substr(0, at) + "\"attributes\": " + attributesJson + "\n}";
}

// Every entry is named "x"; the imports below accept it.
std::string entry(std::uint32_t id, const std::string& channel, const std::string& value) {
  return "{\"id\":" + std::to_string(id) + ",\"name\":\"x\",\"channel\":\"" + channel +
         "\",\"value\":" + value + "}";
}

TEST(ImporterExporter, ExportsTheUserSetExportableAttributesInEngineOrderWithInstancesInOrder) {
  EngineSession s;
  s.setReal64("1", kRange, 2.5);
  s.setString(kSource, "/Dev1/PFI0");
  s.setReal64("0", kRange, 0.25);
  s.setInt32(kCount, 7);
  // Set, but not user-writable: never in a document.
  EXPECT_EQ(zuivi::Ivi_SetAttributeViString(s.vi, "", kFixed, 0, "changed"), 0);
  // Only user-set, user-writable attributes appear. kLevel is never set, and kFixed is set without
  // the user flag and is not user-writable. The order follows the engine's attribute order, with
  // channel "0" before "1", whatever order the sets came in.
  EXPECT_EQ(attributeLines(s.exportText()),
            "1150900/=7\n1150903/0=0.25\n1150903/1=2.5\n1150904/=\"/Dev1/PFI0\"\n");
}

TEST(ImporterExporter, ImportRestoresEveryExportedValue) {
  EngineSession s;
  s.setInt32(kCount, 7);
  s.setReal64("1", kRange, 2.5);
  s.setString(kSource, "/Dev1/PFI0");
  EXPECT_EQ(zuivi::Ivi_SetAttributeViInt64(s.vi, "", kWide, 1, 1LL << 40), 0);
  EXPECT_EQ(zuivi::Ivi_SetAttributeViBoolean(s.vi, "", kEnabled, 1, 1), 0);
  const std::string text = s.exportText();
  s.setInt32(kCount, 8);
  s.setReal64("1", kRange, 4.0);
  s.setString(kSource, "/Dev1/PFI1");
  EXPECT_EQ(zuivi::Ivi_SetAttributeViInt64(s.vi, "", kWide, 1, 3), 0);
  EXPECT_EQ(zuivi::Ivi_SetAttributeViBoolean(s.vi, "", kEnabled, 1, 0), 0);
  s.importText(text);
  EXPECT_EQ(s.int32(kCount), 7);
  EXPECT_EQ(s.real64("1", kRange), 2.5);
  EXPECT_EQ(s.string(kSource), "/Dev1/PFI0");
  // A second export after the import gives the same lines, so every exported value was restored.
  EXPECT_EQ(attributeLines(s.exportText()), attributeLines(text));
}

TEST(ImporterExporter, BufferExportWritesTheDocumentAndItsNulAndNothingBeyond) {
  EngineSession s;
  s.setInt32(kCount, 7);
  const std::int32_t needed = s.importerExporter->exportBuffer(0, nullptr);
  // The buffer is one byte longer than needed and filled with '#', so any write past the document
  // shows.
  std::vector<char> buffer(static_cast<std::size_t>(needed) + 1, '#');
  // One byte short: refused, nothing written.
  const auto tooSmall = refusal([&] { s.importerExporter->exportBuffer(needed - 1, buffer.data()); });
  EXPECT_EQ(tooSmall.code, code(0xBFFA87B5));
  EXPECT_NE(tooSmall.elaboration.find(
                usage("kUsageTypeInvalidValue", std::to_string(needed - 1), "int32_t") + "," +
                usage("kUsageTypeMinValue", "\"" + std::to_string(needed) + "\"", "uint64_t")),
            std::string::npos)
      << tooSmall.elaboration;
  EXPECT_EQ(std::string(buffer.begin(), buffer.end()), std::string(buffer.size(), '#'));
  EXPECT_EQ(s.importerExporter->exportBuffer(needed, buffer.data()), 0);
  EXPECT_EQ(std::strlen(buffer.data()) + 1, static_cast<std::size_t>(needed));
  // The document and its NUL fill exactly needed bytes; the byte after them is untouched.
  EXPECT_EQ(buffer[static_cast<std::size_t>(needed)], '#');
}

// Each call is refused with 0xBFFA0010, with the parameter name as the last item. With size -1 and
// a null buffer, size is named, so size is checked first.
TEST(ImporterExporter, BadSizesAndNullBuffersAreRefusedNamingTheParameter) {
  EngineSession s;
  char buffer[8];
  struct Row {
    const char* what;
    std::function<void()> call;
    const char* parameter;
  } rows[] = {
      {"export size -1", [&] { s.importerExporter->exportBuffer(-1, buffer); }, "size"},
      {"export to null", [&] { s.importerExporter->exportBuffer(10, nullptr); }, "configuration"},
      {"import of null", [&] { s.importerExporter->importBuffer(10, nullptr); }, "configuration"},
      {"import size -1 of null", [&] { s.importerExporter->importBuffer(-1, nullptr); }, "size"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const auto r = refusal(row.call);
    EXPECT_EQ(r.code, code(0xBFFA0010));
    EXPECT_NE(r.elaboration.find(stringUsage("kUsageTypeParameterName", row.parameter) + "]"),
              std::string::npos)
        << r.elaboration;
  }
}

// The document was exported with kCount 7, and the session now holds 9. Every row must leave 9 in
// place, whether the bad entry is first or last.
TEST(ImporterExporter, RefusedDocumentsWriteNothingWhereverTheEntryStands) {
  EngineSession s;
  s.setInt32(kCount, 7);
  const std::string text = s.exportText();
  s.setInt32(kCount, 9);
  RecordingPreparation preparation(s.vi);
  s.importerExporter->setImportPreparation(&preparation);
  struct Row {
    const char* what;
    std::string attributes;
    std::int32_t code;
    std::string items;
  } rows[] = {
      {"unknown id last", "[" + entry(kCount, "", "7") + "," + entry(999, "", "1") + "]", code(0xBFFA000C),
       idUsage(999)},
      {"unknown id first", "[" + entry(999, "", "1") + "," + entry(kCount, "", "7") + "]", code(0xBFFA000C),
       idUsage(999)},
      {"simulate", "[" + entry(kCount, "", "7") + "," + entry(1050005, "", "false") + "]", code(0xBFFA000C),
       idUsage(1050005)},
      {"not user-writable", "[" + entry(kCount, "", "7") + "," + entry(kFixed, "", "\"g\"") + "]",
       code(0xBFFA000C), idUsage(kFixed)},
      {"channel the session lacks", "[" + entry(kCount, "", "7") + "," + entry(kRange, "7", "1.5") + "]",
       code(0xBFFA0020), idUsage(kRange) + "," + stringUsage("kUsageTypeChannelName", "7")},
      {"wrong value type", "[" + entry(kCount, "", "7") + "," + entry(kRange, "0", "\"x\"") + "]",
       code(0xBFFA0010), idUsage(kRange) + "," + stringUsage("kUsageTypeChannelName", "0")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const auto r = refusal([&] { s.importText(withAttributes(text, row.attributes)); });
    EXPECT_EQ(r.code, row.code);
    EXPECT_NE(r.elaboration.find("[" + row.items + "]"), std::string::npos) << r.elaboration;
    EXPECT_EQ(s.int32(kCount), 9);
  }
  // A refused document never reaches the preparation at all.
  EXPECT_EQ(preparation.calls, 0);
  EXPECT_EQ(preparation.lastWritten, "");
  // An accepted document is prepared for once, before its first write, and followed once after
  // its last.
  s.importText(text);
  EXPECT_EQ(preparation.calls, 1);
  EXPECT_EQ(preparation.countSeen, 9);
  EXPECT_EQ(s.int32(kCount), 7);
  EXPECT_EQ(preparation.lastWritten, std::to_string(kCount) + "/:1;");
  preparation.lastWritten.clear();
  // Only the last written key, kRange on channel "1", is reported after the import.
  s.importText(withAttributes(text, "[" + entry(kCount, "", "7") + "," + entry(kRange, "1", "1.5") + "]"));
  EXPECT_EQ(preparation.lastWritten, std::to_string(kRange) + "/1:4;");
  // Nothing written, nothing to follow.
  preparation.lastWritten.clear();
  // An empty attributes array writes nothing, so afterLastWrite is not called.
  s.importText(withAttributes(text, "[]"));
  EXPECT_EQ(preparation.lastWritten, "");
}

TEST(ImporterExporter, AValueTheInstrumentRefusesEndsTheImportAfterTheValuesBeforeIt) {
  EngineSession s;
  s.setInt32(kCount, 7);
  const std::string text = s.exportText();
  s.setInt32(kCount, 1);
  s.setString(kSource, "a");
  const std::string attributes = "[" + entry(kCount, "", "5") + "," + entry(kChecked, "", "50") + "," +
                                 entry(kSource, "", "\"b\"") + "]";
  // kCount is written as 5, then the check refuses 50. The refusal carries the engine's own code
  // and names kChecked. The values before it stay written, and kSource keeps "a".
  const auto r = refusal([&] { s.importText(withAttributes(text, attributes)); });
  EXPECT_EQ(r.code, zuivi::kErrorInvalidValue);
  EXPECT_NE(r.elaboration.find("[" + idUsage(kChecked) + "]"), std::string::npos) << r.elaboration;
  EXPECT_EQ(s.int32(kCount), 5);
  EXPECT_EQ(s.string(kSource), "a");
}

TEST(ImporterExporter, FileExportFailsBeforeReadingAnyValueWhenTheFolderIsMissing) {
  EngineSession s;
  s.setInt32(kCount, 7);
  // The missing folder is refused with 0xBFFA0004 before any value is read.
  const auto r = refusal([&] { s.importerExporter->exportFile("/nonexistent-folder/config.json"); });
  EXPECT_EQ(r.code, code(0xBFFA0004));
  EXPECT_EQ(s.reader.reads, 0);
}

TEST(LiveAttributeFacade, AChannelTheAttributeDoesNotHaveIsRefusedNamingIdAndChannel) {
  EngineSession s;
  for (const char* channel : {"", "7"}) {
    SCOPED_TRACE(channel);
    // kRange exists only on "0" and "1", so both "" and "7" are refused with 0xBFFA0046, naming
    // the id and the channel.
    const auto r = refusal([&] { s.facades->createFacade({kRange, channel}); });
    EXPECT_EQ(r.code, code(0xBFFA0046));
    EXPECT_NE(
        r.elaboration.find("[" + idUsage(kRange) + "," + stringUsage("kUsageTypeChannelName", channel) + "]"),
        std::string::npos)
        << r.elaboration;
  }
  EXPECT_EQ(s.facades->createFacade({kRange, "1"})->getKey(), (impexp::AttributeKey{kRange, "1"}));
  EXPECT_EQ(s.facades->createFacade({kCount, ""})->getName(), "Count");
}

TEST(JSONAttributeIteratorEnd, AnEmptyContainerHasNoPositionToReadOrLeave) {
  impexp::AttributeRecords records;
  impexp::JSONAttributeContainer container(&records);
  impexp::JSONAttributeFacadeFactory facades(&container);
  // On an empty container, position 0 already equals end. Dereferencing or incrementing it is
  // refused with 0xBFFA916E.
  impexp::JSONAttributeIterator begin(&container, &facades, 0);
  const impexp::JSONAttributeIterator end(&container, &facades, impexp::JSONAttributeIterator::kEnd);
  EXPECT_TRUE(begin == end);
  EXPECT_EQ(refusal([&] { *begin; }).code, code(0xBFFA916E));
  EXPECT_EQ(refusal([&] { ++begin; }).code, code(0xBFFA916E));
  container.add({kCount, ""}, impexp::kTypeViInt32, "Count");
  impexp::JSONAttributeIterator first(&container, &facades, 0);
  EXPECT_TRUE(first != end);
  EXPECT_EQ((*first)->getKey().id, kCount);
  // One record: incrementing from 0 reaches end.
  EXPECT_TRUE(++first == end);
}

// An importer-exporter whose exports answer as the test says.
class ScriptedExporter : public impexp::ImporterExporterInterface {
 public:
  void importBuffer(std::int32_t size, const char* configuration) override {
    // Keeps exactly size bytes, so any NUL counted in size is part of the stored text.
    imported.push_back(std::string(configuration, static_cast<std::size_t>(size)));
  }
  std::int32_t exportBuffer(std::int32_t size, char* buffer) override {
    // The size query answers the document length plus its NUL. A failing copy throws only on the
    // second call.
    if (size == 0) return static_cast<std::int32_t>(document.size()) + 1;
    if (failCopy) throw zuerr::Exception();
    std::memcpy(buffer, document.c_str(), document.size() + 1);
    return 0;
  }
  void importFile(const char*) override {}
  void exportFile(const char*) override {}
  void addValueRetargeter(std::int32_t, std::shared_ptr<const impexp::StringRetargeter>) override {}

  std::string document;
  bool failCopy = false;
  std::vector<std::string> imported;
};

TEST(SaverRestorer, AFailedSaveKeepsTheDocumentSavedBefore) {
  ScriptedExporter exporter;
  impexp::SaverRestorer saver(&exporter);
  exporter.document = "{\"first\":1}";
  EXPECT_EQ(saver.save(), 0);
  exporter.document = "{\"second\":22}";
  exporter.failCopy = true;
  // The failed copy throws out of save.
  EXPECT_THROW(saver.save(), zuerr::Exception);
  saver.restore();
  saver.restore();
  ASSERT_EQ(exporter.imported.size(), 2u);
  // Both restores import the first document with 12 bytes, its 11 characters plus the NUL.
  // Restoring does not use up the saved copy.
  EXPECT_EQ(exporter.imported[0], std::string("{\"first\":1}", 12));
  EXPECT_EQ(exporter.imported[1], exporter.imported[0]);
}

TEST(SaverRestorer, RestoreBeforeAnySaveIsACorruptedDocument) {
  EngineSession s;
  impexp::SaverRestorer saver(s.importerExporter.get());
  // Restoring before any save is refused with 0xBFFA87B6, the code the parser uses for a corrupted
  // format.
  EXPECT_EQ(refusal([&] { saver.restore(); }).code, code(0xBFFA87B6));
  s.setInt32(kCount, 7);
  EXPECT_EQ(saver.save(), 0);
  s.setInt32(kCount, 8);
  saver.restore();
  EXPECT_EQ(s.int32(kCount), 7);
}

}  // namespace
