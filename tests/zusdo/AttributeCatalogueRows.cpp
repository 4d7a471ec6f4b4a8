/*
 * Builds the expected attribute catalogue of a session from three row tables: attributes
 * registered once per session, attributes repeated for each channel, and the extra attributes of a
 * model session. expectedCatalogue writes the rows into a map keyed by (id, channel), in the order
 * session-wide, channels, model. It replaces the placeholders "#" with the channel count and "V"
 * and "Z" with the caller's vertical range and input impedance. The "*" of model rows is left for
 * the comparing test to handle. The tables are extern const because the header declares them with
 * unknown bounds, so only this file can take their sizes.
 */
#include "tests/zusdo/AttributeCatalogueRows.h"

namespace zusdo_test {

// Every session-wide attribute of the set, group by group.
extern const CatalogueRow kSessionWide[] = {
    // fetch
    {1150077, "FetchRelativeTo", "Fetch", "477"},
    {1150078, "int64", "Fetch", "0"},
    {1150079, "int64", "Fetch", "0"},
    {1150080, "int64", "Fetch", "-1"},
    {1150500, "int64", "Fetch", "-1"},
    {1150502, "FetchDataType", "Fetch", "2"},
    {1150503, "int64", "FetchVerify", "0"},
    {1150272, "FetchRecordMode", "Fetch", "0"},
    {1150072, "bool", "Fetch", "false"},
    {1150311, "bool", "Fetch", "false"},
    {1100122, "int32", "FetchVerify", "1"},
    // horizontal
    {1250009, "int64", "Standard", "1000"},
    {1150120, "bool", "Standard", "true"},
    {1150001, "int64", "Standard", "1"},
    {1150119, "bool", "Standard", "true"},
    {1250007, "double", "Standard", "0.001"},
    {1250011, "double", "Standard", "0"},
    {1150009, "double", "Standard", "1000000"},
    {1250008, "int64", "ReadOnly", "0"},
    {1250010, "double", "ReadOnly", "250000000"},
    {1150073, "double", "Plain", "250000000"},
    {1150068, "bool", "Standard", "false"},
    {1150096, "bool", "Standard", "true"},
    {1150512, "double", "ReadOnly", "0"},
    // trigger
    {1250013, "string", "Standard", "VAL_IMMEDIATE"},
    {1150094, "string", "Standard", "VAL_NO_SOURCE"},
    {1150095, "string", "Standard", "VAL_NO_SOURCE"},
    {1250012, "TriggerType", "Standard", "6"},
    {1250018, "TriggerSlope", "Standard", "1"},
    {1250014, "TriggerCoupling", "Standard", "1"},
    {1150012, "TriggerWindowMode", "Standard", "0"},
    {1250017, "double", "Standard", "0"},
    {1150006, "double", "Standard", "0.25"},
    {1150013, "double", "Standard", "0"},
    {1150014, "double", "Standard", "0"},
    {1250102, "TriggerModifier", "Standard", "1"},
    {1250016, "double", "Standard", "0"},
    {1250015, "double", "Standard", "0"},
    {1150227, "int32", "Standard", "0"},
    {1150228, "int32", "Standard", "0"},
    {1150103, "double", "Standard", "0"},
    {1150366, "double", "Standard", "0"},
    {1250403, "GlitchCondition", "Standard", "2"},
    {1250401, "double", "Standard", "0"},
    {1250402, "GlitchPolarity", "Standard", "1"},
    {1250504, "WidthCondition", "Standard", "1"},
    {1250501, "double", "Standard", "0"},
    {1250502, "double", "Standard", "0"},
    {1250503, "WidthPolarity", "Standard", "1"},
    {1250302, "double", "Standard", "0"},
    {1250301, "double", "Standard", "0"},
    {1250303, "RuntPolarity", "Standard", "1"},
    {1150132, "RuntTimeCondition", "Standard", "0"},
    {1150133, "double", "Standard", "0"},
    {1150134, "double", "Standard", "0"},
    // video trigger
    {1250205, "TvTriggerEvent", "Standard", "1"},
    {1250206, "int32", "Standard", "0"},
    {1250201, "TvTriggerSignalFormat", "Standard", "1"},
    {1250204, "TvTriggerPolarity", "Standard", "1"},
    {1150093, "bool", "Standard", "false"},
    // sample clock
    {8581, "uint32", "ReadOnly", "1"},
    {1150374, "double", "ReadOnTheFly", "0"},
    {12237, "int32", "ReadOnly", "1"},
    {1100119, "double", "Standard", "0"},
    // device timing
    {8546, "uint32", "Standard", "1"},
    {12226, "double", "Standard", "0.25"},
    {8637, "bool", "Standard", "true"},
    {12377, "bool", "Plain", "true"},
    {10883, "bool", "ReadOnly", "false"},
    {6468, "bool", "Plain", "true"},
    {10736, "uint64", "ReadOnly", "0"},
    {10737, "uint64", "ReadOnly", "1"},
    {10734, "double", "ReadOnly", "250000000"},
    {10735, "double", "ReadOnly", "125000000"},
    {4867, "double", "ReadOnly", "250000000"},
    {6469, "uint32", "ReadOnly", "1"},
    {6470, "uint32", "ReadOnly", "4"},
    {6471, "uint32", "ReadOnly", "6250000"},
    {12380, "double", "ReadOnly", "0"},
    {10768, "bool", "ReadOnly", "false"},
    {10706, "double", "ReadOnly", "2"},
    {8848, "uint32", "Plain", "50331648"},
    {8849, "uint32", "Plain", "16826368"},
    {8638, "double", "ReadOnly", "0"},
    {8639, "double", "ReadOnly", "0"},
    {8551, "double", "Standard", "0"},
    {8796, "double", "Standard", "0"},
    {8633, "uint32", "Standard", "0"},
    {8634, "uint32", "Standard", "0"},
    {10882, "double", "ReadOnly", "10000000"},
    {8982, "double", "ReadOnly", "0"},
    {0x1404, "zuajel_Edge", "Standard", "0"},
    {12238, "bool", "ReadOnly", "true"},
    {12239, "bool", "ReadOnly", "true"},
    {12240, "bool", "ReadOnly", "true"},
    {12241, "bool", "ReadOnly", "false"},
    {5011, "zuajel_TriggerType", "Standard", "4"},
    {5145, "zuajel_TriggerType", "Standard", "4"},
    {0x1430, "zuajel_Edge", "Standard", "0"},
    {12235, "zuajel_TriggerType", "ReadOnly", "4"},
    {12236, "zuajel_TriggerType", "Standard", "4"},
    // internal clocking
    {8792, "bool", "ReadOnly", "true"},
    {12110, "bool", "ReadOnly", "false"},
    {8545, "string", "Standard", ""},
    {8627, "string", "Standard", "PXI_Clk"},
    {8550, "string", "ReadOnly", ""},
    {8622, "string", "ReadOnly", ""},
    {8623, "string", "ReadOnly", ""},
    {8793, "string", "ReadOnly", "VAL_PXI_CLK"},
    {12111, "bool", "ReadOnly", "false"},
    {6226, "string", "Plain", "OnboardClock"},
    {4872, "string", "ReadOnly", "OnboardClock"},
    {5127, "string", "Standard", ""},
    {12195, "bool", "Standard", "false"},
    {12196, "string", "Standard", ""},
    // sync
    {8790, "uint64", "ReadOnly", "0"},
    {8791, "uint64", "ReadOnly", "1"},
    {1150261, "double", "ReadOnly", "0"},
    {1100145, "bool", "Standard", "false"},
    // acquisition
    {1250101, "AcquisitionType", "Standard", "0"},
    {1150005, "int32", "Standard", "16"},
    {1150102, "int32", "ReadOnly", "14"},
    {1250106, "SampleMode", "ReadOnly", "0"},
    {1150316, "int64", "Standard", "8388608"},
    {1150140, "string", "ReadOnly", ""},
    // calibration
    {1050203, "int32", "Plain", "#"},
    {1050004, "bool", "Standard", "true"},
    {1150234, "CalSignal", "Standard", "5"},
    {1100124, "double", "Standard", "0.040000000000000001"},
    {1150321, "double", "Standard", "4000000000"},
    {1150322, "int32", "Standard", "512"},
    {1150129, "string", "Standard", "VAL_NO_SOURCE"},
    {1150355, "bool", "Standard", "true"},
    {1100143, "int64", "Standard", "-1"},
    {1100147, "bool", "Standard", "false"},
    {1100149, "bool", "Standard", "false"},
    // clock
    {1150087, "string", "Standard", "VAL_NO_SOURCE"},
    {1150088, "double", "Standard", "250000000"},
    {1150089, "int32", "Standard", "1"},
    {1150367, "int32", "Standard", "1"},
    {1150002, "string", "Standard", "VAL_NO_SOURCE"},
    {1150090, "double", "Standard", "10000000"},
    {1150091, "string", "Standard", "VAL_NO_SOURCE"},
    {1150003, "string", "Standard", "VAL_NO_SOURCE"},
    {1150007, "string", "Standard", "VAL_NO_SOURCE"},
    // streaming
    {1150345, "int32", "ReadOnly", "0"},
    {1150354, "bool", "Standard", "false"},
    // random-interleaved sampling
    {1150074, "double", "ReadOnly", "250000000"},
    {1150004, "bool", "Standard", "true"},
    {1150070, "int32", "Standard", "4"},
    {1150071, "RisMethod", "Standard", "1"},
    // start trigger
    {1150053, "string", "Mapped", "VAL_IMMEDIATE"},
    // export terminals
    {1150097, "string", "Standard", "VAL_NO_SOURCE"},
    {1150109, "string", "Standard", "VAL_NO_SOURCE"},
    {1150098, "string", "Standard", "VAL_NO_SOURCE"},
    {1150114, "string", "Standard", "VAL_NO_SOURCE"},
    {1150115, "string", "Standard", "VAL_NO_SOURCE"},
    {1150101, "string", "Standard", "VAL_NO_SOURCE"},
    {1150099, "string", "Standard", "VAL_NO_SOURCE"},
    {1150110, "string", "Standard", "VAL_NO_SOURCE"},
    {1150112, "string", "Standard", "VAL_NO_SOURCE"},
    {1150111, "string", "Standard", "VAL_NO_SOURCE"},
    {1150113, "string", "Standard", "VAL_NO_SOURCE"},
    {1150116, "string", "Standard", "VAL_NO_SOURCE"},
    {1150381, "string", "Standard", "VAL_NO_SOURCE"},
    {1150417, "string", "Standard", "VAL_NO_SOURCE"},
    {1150353, "string", "Standard", "VAL_NO_SOURCE"},
    {8549, "string", "Standard", ""},
    {8628, "string", "Standard", ""},
    // terminal names
    {1150145, "string", "ReadOnly", ""},
    {1150143, "string", "ReadOnly", ""},
    {1150144, "string", "ReadOnly", ""},
    {1150141, "string", "ReadOnly", ""},
    {1150142, "string", "ReadOnly", ""},
    {1150148, "string", "ReadOnly", ""},
    {1150146, "string", "ReadOnly", ""},
    {1150147, "string", "ReadOnly", ""},
};

// Every attribute of one channel; "V" and "Z" stand for the model's vertical range and input
// impedance.
extern const CatalogueRow kPerChannel[] = {
    {1250005, "bool", "Standard", "false"},
    {1250001, "double", "Standard", "V"},
    {1250002, "double", "Standard", "0"},
    {1250004, "double", "Standard", "1"},
    {1250103, "double", "Standard", "Z"},
    {1250006, "double", "Standard", "0"},
    {1250003, "VerticalCoupling", "Standard", "1"},
    {1150501, "bool", "Fetch", "false"},
    {1150299, "bool", "Standard", "false"},
    {1150506, "double", "Standard", "1"},
    {1150507, "double", "ReadOnly", "1"},
    {1150508, "double", "ReadOnly", "0"},
    {1150509, "double", "ReadOnly", "1"},
    {1150510, "double", "ReadOnly", "0"},
    {1150128, "bool", "Standard", "false"},
    {1150107, "ChannelTerminalConfiguration", "Standard", "0"},
    {1150319, "bool", "Standard", "false"},
    {1150318, "bool", "Standard", "false"},
    {1150279, "double", "Standard", "1"},
    {1150280, "double", "Standard", "0"},
    {1150300, "bool", "Standard", "false"},
    {1150376, "bool", "Standard", "false"},
    {1150377, "double", "Standard", "0"},
    {1150137, "double", "ReadOnly", "0"},
    {1150138, "SkeilonMode", "Standard", "0"},
};

// What a model session adds to its attribute set: the live readings, the synchronised flag
// and the model attributes. "*" stands for a value that differs from session to session.
extern const CatalogueRow kModelSession[] = {
    {1150086, "double", "Plain", "0"},
    {1150069, "int64", "Plain", "0"},
    {1150511, "int64", "Plain", "0"},
    {1151303, "bool", "Plain", "false"},
    {1050510, "string", "Plain", ""},
    {1100146, "bool", "Plain", "false"},
    {1150083, "int64", "Plain", "0"},
    {1150082, "double", "Plain", "0"},
    {1150084, "double", "Plain", "0"},
    {1150504, "AcquisitionStatus", "Plain", "0"},
    {1150278, "bool", "Plain", "false"},
    {1100148, "bool", "PlainSettable", "false"},
    {1150513, "string", "PlainSettable", "*"},
    {1150263, "string", "Plain", ""},
    {1150446, "uint64", "Plain", "*"},
    {1150448, "uint64", "Plain", "*"},
    {1150514, "uint64", "Plain", "*"},
    {1150515, "uint64", "Plain", "*"},
    {1150447, "uint64", "Plain", "*"},
    {1150449, "uint64", "Plain", "*"},
    {1150066, "bool", "PlainSettable", "false"},
};

// The size of the whole array divided by one row gives the row count; for example, kPerChannel has
// 25 rows. The header's extern declaration gives these const counts external linkage, which a
// const at namespace scope would otherwise lack.
const std::size_t kSessionWideCount = sizeof kSessionWide / sizeof kSessionWide[0];
const std::size_t kPerChannelCount = sizeof kPerChannel / sizeof kPerChannel[0];
const std::size_t kModelSessionCount = sizeof kModelSession / sizeof kModelSession[0];

// Keys are unique in the map, so a later row with the same (id, channel) replaces an earlier one.
// For example, a model row whose id was already listed session-wide would replace that row's
// entry.
Catalogue expectedCatalogue(std::uint32_t channels, const std::string& verticalRange,
                            const std::string& inputImpedance, bool modelSession) {
  // With channels 0 and modelSession false, the result holds only the session-wide rows.
  Catalogue rows;
  for (std::size_t i = 0; i < kSessionWideCount; ++i) {
    const CatalogueRow& r = kSessionWide[i];
    // defaultValue is a const char*, so it is turned into a std::string before comparing; == on
    // two pointers would compare addresses. With channels 2, row 1050203's "#" becomes "2".
    const std::string value = r.defaultValue == std::string("#") ? std::to_string(channels) : r.defaultValue;
    // Session-wide rows get the channel "", the same key observe is called with for such
    // attributes.
    rows[{r.id, ""}] = {r.type, r.kind, value};
  }
  // Channels are named by their index only. With channels 2, every per-channel row appears under
  // "0" and "1", 50 entries in all.
  for (std::uint32_t channel = 0; channel < channels; ++channel) {
    for (std::size_t i = 0; i < kPerChannelCount; ++i) {
      const CatalogueRow& r = kPerChannel[i];
      std::string value = r.defaultValue;
      // Only a default that is exactly "V" or "Z" is replaced; any other text is kept as written.
      if (value == "V") value = verticalRange;
      if (value == "Z") value = inputImpedance;
      // The same per-channel row is written once for every channel, each time with the same
      // replaced value.
      rows[{r.id, std::to_string(channel)}] = {r.type, r.kind, value};
    }
  }
  // modelSession is part of the loop condition, so when it is false the loop body never runs.
  for (std::size_t i = 0; modelSession && i < kModelSessionCount; ++i) {
    const CatalogueRow& r = kModelSession[i];
    // Model rows are copied without any replacement; their "*" values stay as they are.
    rows[{r.id, ""}] = {r.type, r.kind, r.defaultValue};
  }
  // The map is ordered by id first and channel second, not in table order.
  return rows;
}

}  // namespace zusdo_test
