// Registration of the driver's attributes with the IVI engine: one wrapper per attribute, kept
// in the driver object's attribute map, most of them added to the engine with the callbacks that
// forward reads and writes to the device API.
#include "wavexSDI/AttributeRegistration.h"

#include <new>
#include <type_traits>

#include "support/iviengine/IviEngine.h"
#include "wavexCommon/AcquisitionStartTime.h"
#include "wavexCommon/attributes/iAPIAttributeGeneric.h"
#include "wavexCommon/attributes/tAPIAttributeAuthFlag.h"
#include "wavexCommon/attributes/tAPIAttributeComposite.h"
#include "wavexCommon/attributes/tAPIAttributeString.h"
#include "wavexSDI/AttributeCallbacks.h"
#include "wavexSDI/tSDIBaseImpl.h"
#include "wavexSDI/utilities/DriverErrors.h"
#include "wavexSDI/utilities/StatusConversion.h"

namespace wavexsdi {

namespace {

using wavexcommon::mergeStatus;

// This is the status of Ivi_CoerceChannelName for a name that is not a channel;
// writeTriggerSourceCallback turns it into a pass-through.
constexpr ViStatus kErrorUnknownChannelName = static_cast<ViStatus>(0xBFFA0020u);
// Same id as the Driver Prefix row; invalidateDependentAttributes invalidates it.
constexpr ViAttr kAttrDriverPrefix = 1050302;
// writeExclusive treats this and kAttrTimePerRecord as a pair: a write to one resets the other
// when the user set it. The ids match rows 5 and 84.
constexpr ViAttr kAttrMinSampleRate = 1150009;
constexpr ViAttr kAttrTimePerRecord = 1250007;
// The three channel-level reference ids of kMeasurementRows; writeReference copies a composite
// reference value into every instance of these.
constexpr ViAttr kAttrChannelLowReference = 1150038;
constexpr ViAttr kAttrChannelMidReference = 1150039;
constexpr ViAttr kAttrChannelHighReference = 1150040;

// Picks the wrapper class makeWrapper builds. AuthI32 and AuthI64 use tAPIAttributeAuthFlag over
// I32 and I64, and CompositeR64 uses tAPIAttributeComposite over R64. add then reaches them
// through whichever of its casts succeeds.
enum class Kind : std::uint8_t { Bool, I32, I64, R64, String, Session, Addr, AuthI32, AuthI64, CompositeR64 };
// Turned into the wrapper's repeated-capability name by repCapName; None gives a null name.
enum class RepCap : std::uint8_t { None, Channel, P2PStreams };
// Picks the add call. ReadWrite adds with the reset callback, ReadOnly adds without a write, and
// WithDefault adds with row.number or row.text as the default. WrappedOnly rows are never added:
// registerRows only keeps their wrapper in the map and runs their adjustment.
enum class Form : std::uint8_t { ReadWrite, ReadOnly, WithDefault, WrappedOnly };
// The engine callbacks a row names; Typed is the forwarding callback of the attribute's type.
enum class Callback : std::uint8_t {
  // None always yields a null callback.
  None,
  // Maps to the forwarding callbacks of AttributeCallbacks for Bool, I32, I64, R64 and String;
  // Session and Addr rows get null whatever they name.
  Typed,
  // Mapped only by the ViReal64 read overload; named elsewhere it silently yields null.
  Unsupported,
  // This and TimePerRecord are mapped only by the ViReal64 write overload and lead to
  // writeExclusive.
  MinSampleRate,
  TimePerRecord,
  // Honoured only by addString's write slot.
  TriggerSource,
  // Mapped for both read and write, but only for ViReal64.
  AcquisitionStartTime,
  // These three are mapped only by the ViReal64 write overload and lead to writeReference with the
  // matching channel-level id.
  LowReference,
  MidReference,
  HighReference,
};
// What happens to a wrapped engine attribute right after its wrapper is kept.
enum class Adjust : std::uint8_t { None, Cache, Simulate, FirmwareRevision, NullAddress, FalseBoolean };

// One registration entry. The constexpr helpers below build every row and fill the fields a form
// does not use with zero, null or None.
struct Row {
  // Must agree with adjust: NullAddress appears only with Addr and FalseBoolean only with Bool,
  // because adjust casts the wrapper statically.
  Kind kind;
  ViAttr id;
  // Read only by add; the names of wrapped rows are not used by this registration code.
  const char* name;
  RepCap repCap;
  Form form;
  Callback read;
  Callback write;
  // A value of 0 skips addFlags entirely.
  ViInt32 flags;     // added after the attribute
  // Cast to the wrapper's value type in addNumeric, so 1 gives 1 for a Bool or I32 row, and the
  // value is ignored for Session and Addr.
  double number;     // default of a numeric row with a default
  const char* text;  // default of a string row with a default
  // Null except on rows built with ranged; only R64, I32 and I64 adds pass it to the engine.
  zuivi::IviRangeTable* rangeTable;
  Adjust adjust;

  // Returns a copy with the table set. Because it is constexpr and const, it can be chained onto a
  // helper inside the array initialiser, as rows 100 and 1150016 do.
  constexpr Row ranged(zuivi::IviRangeTable* table) const noexcept {
    Row row = *this;
    row.rangeTable = table;
    return row;
  }
};

// The read is always Typed. The write defaults to Typed and is overridden only by the
// MinSampleRate and TimePerRecord rows.
constexpr Row readWrite(Kind kind, ViAttr id, const char* name, RepCap repCap,
                        Callback write = Callback::Typed) noexcept {
  return {kind,  id, name, repCap,  Form::ReadWrite, Callback::Typed,
          write, 0,  0.0,  nullptr, nullptr,         Adjust::None};
}
// The write is always None. The read defaults to Typed and is Unsupported on the trigger delay
// rows 143-148.
constexpr Row readOnly(Kind kind, ViAttr id, const char* name, RepCap repCap, ViInt32 flags,
                       Callback read = Callback::Typed) noexcept {
  return {kind,           id,    name, repCap,  Form::ReadOnly, read,
          Callback::None, flags, 0.0,  nullptr, nullptr,        Adjust::None};
}
// number is the default value; with Callback::None in both slots the attribute gets no callbacks
// from registration.
constexpr Row withDefault(Kind kind, ViAttr id, const char* name, RepCap repCap, double number, Callback read,
                          Callback write, ViInt32 flags) noexcept {
  return {kind,  id,    name,   repCap,  Form::WithDefault, read,
          write, flags, number, nullptr, nullptr,           Adjust::None};
}
// The kind is always String, and the default comes from text rather than number.
constexpr Row withText(ViAttr id, const char* name, RepCap repCap, const char* text, Callback read,
                       Callback write, ViInt32 flags) noexcept {
  return {Kind::String, id,    name, repCap, Form::WithDefault, read,
          write,        flags, 0.0,  text,   nullptr,           Adjust::None};
}
// No callbacks, no flags and no repeated capability; only the adjustment has an effect.
constexpr Row wrapped(Kind kind, ViAttr id, const char* name, Adjust adjust = Adjust::None) noexcept {
  return {kind,           id, name, RepCap::None, Form::WrappedOnly, Callback::None,
          Callback::None, 0,  0.0,  nullptr,      nullptr,           adjust};
}

// The only range tables registration hands to the engine.
char noCommand[] = "";
// Command strings carried by the entries of the discrete reference-level table.
char voltageCommand[] = "VOLTAGE";
char percentageCommand[] = "PERCENTAGE";
// One range entry from 0 to 32767, followed by the terminating entry.
zuivi::IviRangeTableEntry pollIntervalEntries[] = {
    {0.0, 32767.0, 0.0, noCommand, 0},
    {0.0, 0.0, 0.0, zuivi::rangeTableLastEntry(), 0},
};
// A ranged table over the entries above, attached only to row 100 through ranged.
zuivi::IviRangeTable pollIntervalRange = {zuivi::kValRanged, zuivi::kViTrue, zuivi::kViTrue, nullptr,
                                          pollIntervalEntries};
// Two discrete values, 0 and 1, each with a command string; the default 1 of the reference-level
// units row is the second.
zuivi::IviRangeTableEntry referenceLevelUnitsEntries[] = {
    {0.0, 0.0, 0.0, voltageCommand, 0},
    {1.0, 0.0, 0.0, percentageCommand, 0},
    {0.0, 0.0, 0.0, zuivi::rangeTableLastEntry(), 0},
};
// A discrete table attached only to the reference-level units row of kMeasurementRows.
zuivi::IviRangeTable referenceLevelUnitsRange = {zuivi::kValDiscrete, zuivi::kViFalse, zuivi::kViFalse,
                                                 nullptr, referenceLevelUnitsEntries};

// The rows in registration order. Ids and names are those of the public header wavex4410.h, which
// declares the engine's C interface and so cannot be included beside the engine declarations here.
// clang-format off
const Row kRegistrationRows[] = {
    /*   1 */ wrapped(Kind::I32, 1050203, "Channel Count"),
    /*   2 */ readWrite(Kind::Bool, 1150072, "WAVEX_ATTR_FETCH_INTERLEAVED_DATA", RepCap::None),
    /*   3 */ readWrite(Kind::Bool, 1150311, "WAVEX_ATTR_FETCH_INTERLEAVED_IQ_DATA", RepCap::None),
    /*   4 */ readWrite(Kind::I64, 1250009, "WAVEX_ATTR_HORZ_MIN_NUM_PTS", RepCap::None),
    /*   5 */ readWrite(Kind::R64, 1150009, "WAVEX_ATTR_MIN_SAMPLE_RATE", RepCap::None, Callback::MinSampleRate),
    /*   6 */ readWrite(Kind::R64, 1250011, "WAVEX_ATTR_HORZ_RECORD_REF_POSITION", RepCap::None),
    /*   7 */ readWrite(Kind::R64, 1250001, "WAVEX_ATTR_VERTICAL_RANGE", RepCap::Channel),
    /*   8 */ readWrite(Kind::R64, 1250002, "WAVEX_ATTR_VERTICAL_OFFSET", RepCap::Channel),
    /*   9 */ readWrite(Kind::R64, 1250004, "WAVEX_ATTR_PROBE_ATTENUATION", RepCap::Channel),
    /*  10 */ readWrite(Kind::I32, 1250003, "WAVEX_ATTR_VERTICAL_COUPLING", RepCap::Channel),
    /*  11 */ readWrite(Kind::R64, 1250006, "WAVEX_ATTR_MAX_INPUT_FREQUENCY", RepCap::Channel),
    /*  12 */ readWrite(Kind::R64, 1150377, "WAVEX_ATTR_HIGH_PASS_FILTER_FREQUENCY", RepCap::Channel),
    /*  13 */ readWrite(Kind::Bool, 1150376, "WAVEX_ATTR_INTERLEAVING_OFFSET_CORRECTION_ENABLED", RepCap::Channel),
    /*  14 */ readWrite(Kind::R64, 1250103, "WAVEX_ATTR_INPUT_IMPEDANCE", RepCap::Channel),
    /*  15 */ readWrite(Kind::Bool, 1150318, "WAVEX_ATTR_BANDPASS_FILTER_ENABLED", RepCap::Channel),
    /*  16 */ readWrite(Kind::Bool, 1150319, "WAVEX_ATTR_DITHER_ENABLED", RepCap::Channel),
    /*  17 */ withDefault(Kind::I64, 1150001, "WAVEX_ATTR_HORZ_NUM_RECORDS", RepCap::None, 1, Callback::Typed, Callback::Typed, 0),
    /*  18 */ readOnly(Kind::R64, 1150261, "WAVEX_ATTR_CONNECTOR_ALIGNMENT_DELAY", RepCap::None, 0x10),
    /*  19 */ wrapped(Kind::Bool, 1050004, "Cache", Adjust::Cache),
    /*  20 */ wrapped(Kind::Bool, 1050002, "Range Check"),
    /*  21 */ wrapped(Kind::Bool, 1050003, "Query Instrument Status"),
    /*  22 */ wrapped(Kind::Bool, 1050006, "Record Value Coercions"),
    /*  23 */ wrapped(Kind::Bool, 1050005, "Simulate", Adjust::Simulate),
    /*  24 */ wrapped(Kind::Bool, 1050021, "Interchange Check"),
    /*  25 */ wrapped(Kind::String, 1050327, "Supported Instrument Models"),
    /*  26 */ wrapped(Kind::String, 1050401, "Class Group Capabilities"),
    /*  27 */ wrapped(Kind::String, 1050514, "Description"),
    /*  28 */ wrapped(Kind::String, 1050302, "Driver Prefix"),
    /*  29 */ wrapped(Kind::String, 1050513, "Driver Vendor"),
    /*  30 */ wrapped(Kind::I32, 1050515, "Class Specification Major Version"),
    /*  31 */ wrapped(Kind::I32, 1050516, "Class Specification Minor Version"),
    /*  32 */ wrapped(Kind::String, 1050551, "Revision"),
    /*  33 */ wrapped(Kind::String, 1050511, "Manufacturer"),
    /*  34 */ wrapped(Kind::String, 1050512, "Model"),
    /*  35 */ wrapped(Kind::String, 1050510, "Firmware Revision", Adjust::FirmwareRevision),
    /*  36 */ wrapped(Kind::String, 1050304, "Resource Descriptor"),
    /*  37 */ wrapped(Kind::String, 1050305, "Logical Name"),
    /*  38 */ wrapped(Kind::String, 1050007, "DriverSetup"),
    /*  39 */ wrapped(Kind::Addr, 1050603, "", Adjust::NullAddress),
    /*  40 */ wrapped(Kind::Bool, 1050704, "", Adjust::FalseBoolean),
    /*  41 */ wrapped(Kind::I32, 1100103, "WAVEX_ATTR_DAQ_DEVICE_ID"),
    /*  42 */ wrapped(Kind::I32, 1100105, "WAVEX_ATTR_PRODUCT_CODE"),
    /*  43 */ withText(1150104, "WAVEX_ATTR_SERIAL_NUMBER", RepCap::None, "0", Callback::None, Callback::None, 0x10),
    /*  44 */ withDefault(Kind::Session, 1150323, "WAVEX_ATTR_ACCESSORY_SESSION_FOR_SCOPE", RepCap::None, 0, Callback::None, Callback::None, 0x10),
    /*  45 */ withText(1150325, "WAVEX_ATTR_ACCESSORY_NAME", RepCap::None, "", Callback::None, Callback::None, 0x10),
    /*  46 */ withDefault(Kind::I32, 1150324, "WAVEX_ATTR_ACCESSORY_TYPE", RepCap::None, 0, Callback::None, Callback::None, 0x10),
    /*  47 */ readWrite(Kind::Bool, 1250005, "WAVEX_ATTR_CHANNEL_ENABLED", RepCap::Channel),
    /*  48 */ readWrite(Kind::AuthI32, 1250012, "WAVEX_ATTR_TRIGGER_TYPE", RepCap::None),
    /*  49 */ readWrite(Kind::AuthI32, 1150077, "WAVEX_ATTR_FETCH_RELATIVE_TO", RepCap::None),
    /*  50 */ readOnly(Kind::R64, 1150086, "WAVEX_ATTR_DEVICE_TEMPERATURE", RepCap::None, 0x04),
    /*  51 */ readWrite(Kind::Bool, 1150128, "WAVEX_ATTR_ENABLE_TIME_INTERLEAVED_SAMPLING", RepCap::Channel),
    /*  52 */ readWrite(Kind::I32, 1250014, "WAVEX_ATTR_TRIGGER_COUPLING", RepCap::None),
    /*  53 */ readWrite(Kind::I32, 1250018, "WAVEX_ATTR_TRIGGER_SLOPE", RepCap::None),
    /*  54 */ readWrite(Kind::R64, 1150006, "WAVEX_ATTR_TRIGGER_HYSTERESIS", RepCap::None),
    /*  55 */ readWrite(Kind::I32, 1150012, "WAVEX_ATTR_TRIGGER_WINDOW_MODE", RepCap::None),
    /*  56 */ readWrite(Kind::R64, 1150013, "WAVEX_ATTR_TRIGGER_WINDOW_LOW_LEVEL", RepCap::None),
    /*  57 */ readWrite(Kind::R64, 1150014, "WAVEX_ATTR_TRIGGER_WINDOW_HIGH_LEVEL", RepCap::None),
    /*  58 */ withText(1250013, "WAVEX_ATTR_TRIGGER_SOURCE", RepCap::None, "VAL_IMMEDIATE", Callback::None, Callback::TriggerSource, 0),
    /*  59 */ readWrite(Kind::I64, 1150078, "WAVEX_ATTR_FETCH_OFFSET", RepCap::None),
    /*  60 */ readWrite(Kind::I64, 1150079, "WAVEX_ATTR_FETCH_RECORD_NUMBER", RepCap::None),
    /*  61 */ readWrite(Kind::AuthI64, 1150080, "WAVEX_ATTR_FETCH_NUM_RECORDS", RepCap::None),
    /*  62 */ readOnly(Kind::R64, 1150073, "WAVEX_ATTR_MAX_REAL_TIME_SAMPLING_RATE", RepCap::None, 0x10),
    /*  63 */ readOnly(Kind::R64, 1250010, "WAVEX_ATTR_HORZ_SAMPLE_RATE", RepCap::None, 0x04),
    /*  64 */ readOnly(Kind::I64, 1250008, "WAVEX_ATTR_HORZ_RECORD_LENGTH", RepCap::None, 0x04),
    /*  65 */ readWrite(Kind::Bool, 1150004, "WAVEX_ATTR_HORZ_ENFORCE_REALTIME", RepCap::None),
    /*  66 */ withDefault(Kind::Bool, 1150067, "WAVEX_ATTR_USE_SPEC_INITIAL_X", RepCap::None, 1, Callback::None, Callback::None, 0),
    /*  67 */ readWrite(Kind::R64, 1250015, "WAVEX_ATTR_TRIGGER_DELAY_TIME", RepCap::None),
    /*  68 */ readWrite(Kind::R64, 1250016, "WAVEX_ATTR_TRIGGER_HOLDOFF", RepCap::None),
    /*  69 */ readOnly(Kind::Bool, 1150278, "WAVEX_ATTR_TRIGGER_AUTO_TRIGGERED", RepCap::None, 0x04),
    /*  70 */ readWrite(Kind::I32, 1250102, "WAVEX_ATTR_TRIGGER_MODIFIER", RepCap::None),
    /*  71 */ readWrite(Kind::R64, 1250017, "WAVEX_ATTR_TRIGGER_LEVEL", RepCap::None),
    /*  72 */ withDefault(Kind::I64, 1150081, "WAVEX_ATTR_FETCH_MEAS_NUM_SAMPLES", RepCap::None, -1, Callback::None, Callback::None, 0),
    /*  73 */ readWrite(Kind::I32, 1250101, "WAVEX_ATTR_ACQUISITION_TYPE", RepCap::None),
    /*  74 */ readOnly(Kind::I64, 1150083, "WAVEX_ATTR_RECORDS_DONE", RepCap::None, 0x04),
    /*  75 */ readOnly(Kind::I32, 1250106, "WAVEX_ATTR_SAMPLE_MODE", RepCap::None, 0x10),
    /*  76 */ readOnly(Kind::R64, 1150082, "WAVEX_ATTR_POINTS_DONE", RepCap::None, 0x04),
    /*  77 */ readOnly(Kind::R64, 1150084, "WAVEX_ATTR_BACKLOG", RepCap::None, 0x04),
    /*  78 */ readWrite(Kind::String, 1150053, "WAVEX_ATTR_ACQ_ARM_SOURCE", RepCap::None),
    /*  79 */ readWrite(Kind::String, 1150094, "WAVEX_ATTR_ADV_TRIG_SRC", RepCap::None),
    /*  80 */ readWrite(Kind::I32, 1150005, "WAVEX_ATTR_BINARY_SAMPLE_WIDTH", RepCap::None),
    /*  81 */ readOnly(Kind::I32, 1150102, "WAVEX_ATTR_RESOLUTION", RepCap::None, 0x10),
    /*  82 */ readWrite(Kind::Bool, 1150299, "WAVEX_ATTR_HW_CALIBRATION_ENABLED", RepCap::Channel),
    /*  83 */ readWrite(Kind::Bool, 1150096, "WAVEX_ATTR_REF_TRIG_TDC_ENABLE", RepCap::None),
    /*  84 */ readWrite(Kind::R64, 1250007, "WAVEX_ATTR_HORZ_TIME_PER_RECORD", RepCap::None, Callback::TimePerRecord),
    /*  85 */ readOnly(Kind::I64, 1150069, "WAVEX_ATTR_ONBOARD_MEMORY_SIZE", RepCap::None, 0x10),
    /*  86 */ readWrite(Kind::Bool, 1150068, "WAVEX_ATTR_ALLOW_MORE_RECORDS_THAN_MEMORY", RepCap::None),
    /*  87 */ readWrite(Kind::String, 1150087, "WAVEX_ATTR_SAMP_CLK_TIMEBASE_SRC", RepCap::None),
    /*  88 */ readWrite(Kind::String, 1150002, "WAVEX_ATTR_INPUT_CLOCK_SOURCE", RepCap::None),
    /*  89 */ readWrite(Kind::R64, 1150088, "WAVEX_ATTR_SAMP_CLK_TIMEBASE_RATE", RepCap::None),
    /*  90 */ readWrite(Kind::I32, 1150089, "WAVEX_ATTR_SAMP_CLK_TIMEBASE_DIV", RepCap::None),
    /*  91 */ readWrite(Kind::I32, 1150367, "WAVEX_ATTR_SAMP_CLK_TIMEBASE_MULT", RepCap::None),
    /*  92 */ readWrite(Kind::R64, 1150103, "WAVEX_ATTR_START_TO_REF_TRIGGER_HOLDOFF", RepCap::None),
    /*  93 */ readWrite(Kind::R64, 1150366, "WAVEX_ATTR_END_OF_RECORD_TO_ADVANCE_TRIGGER_HOLDOFF", RepCap::None),
    /*  94 */ withDefault(Kind::Bool, 1100118, "WAVEX_ATTR_ACQ_CONTINUOUS_SUPPORTED", RepCap::None, 1, Callback::None, Callback::None, 0x10),
    /*  95 */ readOnly(Kind::R64, 1150074, "WAVEX_ATTR_MAX_RIS_RATE", RepCap::None, 0x10),
    /*  96 */ readWrite(Kind::R64, 1150090, "WAVEX_ATTR_REF_CLK_RATE", RepCap::None),
    /*  97 */ withDefault(Kind::CompositeR64, 1250109, "WAVEX_ATTR_ACQUISITION_START_TIME", RepCap::None, 0.0, Callback::AcquisitionStartTime, Callback::AcquisitionStartTime, 0),
    /*  98 */ withDefault(Kind::I32, 1150076, "WAVEX_ATTR_DEVICE_NUMBER", RepCap::None, 0, Callback::None, Callback::None, 0),
    /*  99 */ withDefault(Kind::Bool, 1150066, "WAVEX_ATTR_IS_PROBE_COMP_ON", RepCap::None, 0, Callback::Typed, Callback::Typed, 0x10),
    /* 100 */ withDefault(Kind::I32, 1150100, "WAVEX_ATTR_POLL_INTERVAL", RepCap::None, 1, Callback::None, Callback::None, 0).ranged(&pollIntervalRange),
    /* 101 */ readWrite(Kind::Bool, 1150300, "WAVEX_ATTR_DDC_ENABLED", RepCap::Channel),
    /* 102 */ readOnly(Kind::I32, 1100122, "WAVEX_ATTR_ACTUAL_NUM_COMPONENTS", RepCap::None, 0x10),
    /* 103 */ readWrite(Kind::R64, 1150301, "WAVEX_ATTR_DDC_IQ_RATE", RepCap::None),
    /* 104 */ readWrite(Kind::I32, 1150304, "WAVEX_ATTR_DDC_DATA_PROCESSING_MODE", RepCap::None),
    /* 105 */ readWrite(Kind::Bool, 1150369, "WAVEX_ATTR_DDC_REF_TRIGGER_OVERRIDE", RepCap::None),
    /* 106 */ readWrite(Kind::R64, 1150303, "WAVEX_ATTR_DDC_CENTER_FREQUENCY", RepCap::Channel),
    /* 107 */ readWrite(Kind::R64, 1150305, "WAVEX_ATTR_DDC_FREQUENCY_TRANSLATION_PHASE_I", RepCap::Channel),
    /* 108 */ readWrite(Kind::R64, 1150306, "WAVEX_ATTR_DDC_FREQUENCY_TRANSLATION_PHASE_Q", RepCap::Channel),
    /* 109 */ readWrite(Kind::Bool, 1150302, "WAVEX_ATTR_DDC_FREQUENCY_TRANSLATION_ENABLED", RepCap::Channel),
    /* 110 */ readWrite(Kind::I32, 1150298, "WAVEX_ATTR_DDC_NCO_MUX_MODE", RepCap::Channel),
    /* 111 */ readWrite(Kind::I32, 1150297, "WAVEX_ATTR_NUMBER_OF_VALID_DDC", RepCap::None),
    /* 112 */ readWrite(Kind::String, 1150310, "WAVEX_ATTR_DDC_Q_SOURCE", RepCap::Channel),
    /* 113 */ readWrite(Kind::Bool, 1150313, "WAVEX_ATTR_EQUALIZATION_FILTER_ENABLED", RepCap::Channel),
    /* 114 */ readOnly(Kind::I32, 1150312, "WAVEX_ATTR_EQUALIZATION_NUM_COEFFICIENTS", RepCap::Channel, 0x10),
    /* 115 */ readWrite(Kind::String, 1150091, "WAVEX_ATTR_EXPORT_SAMP_CLK_OUTPUT_TERM", RepCap::None),
    /* 116 */ readOnly(Kind::Bool, 1151303, "WAVEX_ATTR_PLL_LOCK_STATUS", RepCap::None, 0x10),
    /* 117 */ readWrite(Kind::I32, 1250205, "WAVEX_ATTR_TV_TRIGGER_EVENT", RepCap::None),
    /* 118 */ readWrite(Kind::I32, 1250206, "WAVEX_ATTR_TV_TRIGGER_LINE_NUMBER", RepCap::None),
    /* 119 */ readWrite(Kind::I32, 1250204, "WAVEX_ATTR_TV_TRIGGER_POLARITY", RepCap::None),
    /* 120 */ readWrite(Kind::I32, 1250201, "WAVEX_ATTR_TV_TRIGGER_SIGNAL_FORMAT", RepCap::None),
    /* 121 */ readWrite(Kind::Bool, 1150093, "WAVEX_ATTR_ENABLE_DC_RESTORE", RepCap::None),
    /* 122 */ readWrite(Kind::Bool, 1100145, "WAVEX_ATTR_DERIVE_TANDO_FROM_TANDO_TIMEBASE", RepCap::None),
    /* 123 */ readOnly(Kind::Bool, 1100146, "WAVEX_ATTR_TANDO_ALIGNMENT_REQUIRED", RepCap::None, 0x10),
    /* 124 */ readWrite(Kind::I32, 1250403, "WAVEX_ATTR_GLITCH_CONDITION", RepCap::None),
    /* 125 */ readWrite(Kind::R64, 1250401, "WAVEX_ATTR_GLITCH_WIDTH", RepCap::None),
    /* 126 */ readWrite(Kind::I32, 1250402, "WAVEX_ATTR_GLITCH_POLARITY", RepCap::None),
    /* 127 */ readWrite(Kind::I32, 1250504, "WAVEX_ATTR_WIDTH_CONDITION", RepCap::None),
    /* 128 */ readWrite(Kind::R64, 1250501, "WAVEX_ATTR_WIDTH_LOW_THRESHOLD", RepCap::None),
    /* 129 */ readWrite(Kind::R64, 1250502, "WAVEX_ATTR_WIDTH_HIGH_THRESHOLD", RepCap::None),
    /* 130 */ readWrite(Kind::I32, 1250503, "WAVEX_ATTR_WIDTH_POLARITY", RepCap::None),
    /* 131 */ readWrite(Kind::R64, 1250302, "WAVEX_ATTR_RUNT_LOW_THRESHOLD", RepCap::None),
    /* 132 */ readWrite(Kind::R64, 1250301, "WAVEX_ATTR_RUNT_HIGH_THRESHOLD", RepCap::None),
    /* 133 */ readWrite(Kind::I32, 1250303, "WAVEX_ATTR_RUNT_POLARITY", RepCap::None),
    /* 134 */ readWrite(Kind::I32, 1150132, "WAVEX_ATTR_RUNT_TIME_CONDITION", RepCap::None),
    /* 135 */ readWrite(Kind::R64, 1150133, "WAVEX_ATTR_RUNT_TIME_LOW_LIMIT", RepCap::None),
    /* 136 */ readWrite(Kind::R64, 1150134, "WAVEX_ATTR_RUNT_TIME_HIGH_LIMIT", RepCap::None),
    /* 137 */ withDefault(Kind::Bool, 1150008, "WAVEX_ATTR_MASTER_ENABLE", RepCap::None, 0, Callback::None, Callback::None, 0),
    /* 138 */ readWrite(Kind::I32, 1150070, "WAVEX_ATTR_RIS_NUM_AVERAGES", RepCap::None),
    /* 139 */ readWrite(Kind::I32, 1150071, "WAVEX_ATTR_RIS_METHOD", RepCap::None),
    /* 140 */ readWrite(Kind::String, 1150007, "WAVEX_ATTR_CLOCK_SYNC_PULSE_SOURCE", RepCap::None),
    /* 141 */ readWrite(Kind::String, 1150095, "WAVEX_ATTR_ARM_REF_TRIG_SRC", RepCap::None),
    /* 142 */ readWrite(Kind::String, 1150003, "WAVEX_ATTR_OUTPUT_CLOCK_SOURCE", RepCap::None),
    /* 143 */ readOnly(Kind::R64, 1150047, "WAVEX_ATTR_TRIGGER_TO_STAR_DELAY", RepCap::None, 0x10, Callback::Unsupported),
    /* 144 */ readOnly(Kind::R64, 1150048, "WAVEX_ATTR_TRIGGER_TO_VOKA_DELAY", RepCap::None, 0x10, Callback::Unsupported),
    /* 145 */ readOnly(Kind::R64, 1150049, "WAVEX_ATTR_TRIGGER_TO_PFI_DELAY", RepCap::None, 0x10, Callback::Unsupported),
    /* 146 */ readOnly(Kind::R64, 1150050, "WAVEX_ATTR_TRIGGER_FROM_STAR_DELAY", RepCap::None, 0x10, Callback::Unsupported),
    /* 147 */ readOnly(Kind::R64, 1150051, "WAVEX_ATTR_TRIGGER_FROM_VOKA_DELAY", RepCap::None, 0x10, Callback::Unsupported),
    /* 148 */ readOnly(Kind::R64, 1150052, "WAVEX_ATTR_TRIGGER_FROM_PFI_DELAY", RepCap::None, 0x10, Callback::Unsupported),
    /* 149 */ readWrite(Kind::String, 1150097, "WAVEX_ATTR_EXPORTED_START_TRIGGER_OUTPUT_TERMINAL", RepCap::None),
    /* 150 */ readOnly(Kind::String, 1150145, "WAVEX_ATTR_START_TRIGGER_TERMINAL_NAME", RepCap::None, 0x04),
    /* 151 */ readWrite(Kind::String, 1150098, "WAVEX_ATTR_EXPORTED_REF_TRIGGER_OUTPUT_TERMINAL", RepCap::None),
    /* 152 */ readOnly(Kind::String, 1150144, "WAVEX_ATTR_REF_TRIGGER_TERMINAL_NAME", RepCap::None, 0x04),
    /* 153 */ readWrite(Kind::String, 1150099, "WAVEX_ATTR_END_OF_RECORD_EVENT_OUTPUT_TERMINAL", RepCap::None),
    /* 154 */ readOnly(Kind::String, 1150142, "WAVEX_ATTR_END_OF_RECORD_EVENT_TERMINAL_NAME", RepCap::None, 0x04),
    /* 155 */ readWrite(Kind::String, 1150101, "WAVEX_ATTR_END_OF_ACQUISITION_EVENT_OUTPUT_TERMINAL", RepCap::None),
    /* 156 */ readOnly(Kind::String, 1150141, "WAVEX_ATTR_END_OF_ACQUISITION_EVENT_TERMINAL_NAME", RepCap::None, 0x04),
    /* 157 */ readWrite(Kind::String, 1150114, "WAVEX_ATTR_ASYNC_REF_EVENT_OUTPUT_TERMINAL", RepCap::None),
    /* 158 */ readWrite(Kind::String, 1150109, "WAVEX_ATTR_EXPORTED_ADVANCE_TRIGGER_OUTPUT_TERMINAL", RepCap::None),
    /* 159 */ readOnly(Kind::String, 1150143, "WAVEX_ATTR_ADVANCE_TRIGGER_TERMINAL_NAME", RepCap::None, 0x04),
    /* 160 */ readWrite(Kind::String, 1150112, "WAVEX_ATTR_READY_FOR_ADVANCE_EVENT_OUTPUT_TERMINAL", RepCap::None),
    /* 161 */ readOnly(Kind::String, 1150146, "WAVEX_ATTR_READY_FOR_ADVANCE_EVENT_TERMINAL_NAME", RepCap::None, 0x04),
    /* 162 */ readWrite(Kind::String, 1150116, "WAVEX_ATTR_READY_FOR_START_OR_ADVANCE_EVENT_OUTPUT_TERMINAL", RepCap::None),
    /* 163 */ readWrite(Kind::String, 1150110, "WAVEX_ATTR_READY_FOR_START_EVENT_OUTPUT_TERMINAL", RepCap::None),
    /* 164 */ readOnly(Kind::String, 1150148, "WAVEX_ATTR_READY_FOR_START_EVENT_TERMINAL_NAME", RepCap::None, 0x04),
    /* 165 */ readWrite(Kind::String, 1150113, "WAVEX_ATTR_READY_FOR_REF_ARM_EVENT_OUTPUT_TERMINAL", RepCap::None),
    /* 166 */ readWrite(Kind::String, 1150111, "WAVEX_ATTR_READY_FOR_REF_EVENT_OUTPUT_TERMINAL", RepCap::None),
    /* 167 */ readOnly(Kind::String, 1150147, "WAVEX_ATTR_READY_FOR_REF_EVENT_TERMINAL_NAME", RepCap::None, 0x04),
    /* 168 */ readWrite(Kind::String, 1150115, "WAVEX_ATTR_STARTED_EVENT_OUTPUT_TERMINAL", RepCap::None),
    /* 169 */ readWrite(Kind::String, 1150381, "WAVEX_ATTR_ACQUISITION_ACTIVE_EVENT_OUTPUT_TERMINAL", RepCap::None),
    /* 170 */ readWrite(Kind::String, 1150417, "WAVEX_ATTR_END_OF_WAVEFORM_EVENT_OUTPUT_TERMINAL", RepCap::None),
    /* 171 */ readWrite(Kind::String, 1150353, "WAVEX_ATTR_TIMER_EVENT_OUTPUT_TERMINAL", RepCap::None),
    /* 172 */ readWrite(Kind::String, 1150129, "WAVEX_ATTR_5V_OUT_OUTPUT_TERMINAL", RepCap::None),
    /* 173 */ readWrite(Kind::R64, 1150374, "WAVEX_ATTR_ABSOLUTE_SAMPLE_CLOCK_OFFSET", RepCap::None),
    /* 174 */ withDefault(Kind::R64, 1100119, "WAVEX_ATTR_SAMP_CLK_RELATIVE_DELAY", RepCap::None, 0.0, Callback::None, Callback::Typed, 0x02),
    /* 175 */ withDefault(Kind::Bool, 1150106, "WAVEX_ATTR_RIS_IN_AUTO_SETUP_ENABLE", RepCap::None, 0, Callback::None, Callback::None, 0),
    /* 176 */ readWrite(Kind::I32, 1150107, "WAVEX_ATTR_CHANNEL_TERMINAL_CONFIGURATION", RepCap::Channel),
    /* 177 */ readWrite(Kind::R64, 1150321, "WAVEX_ATTR_DATA_TRANSFER_MAXIMUM_BANDWIDTH", RepCap::None),
    /* 178 */ readWrite(Kind::I32, 1150322, "WAVEX_ATTR_DATA_TRANSFER_PREFERRED_PACKET_SIZE", RepCap::None),
    /* 179 */ withDefault(Kind::R64, 1150279, "WAVEX_ATTR_SIGNAL_COND_GAIN", RepCap::Channel, 1.0, Callback::Typed, Callback::Typed, 0x10),
    /* 180 */ withDefault(Kind::R64, 1150280, "WAVEX_ATTR_SIGNAL_COND_OFFSET", RepCap::Channel, 0.0, Callback::Typed, Callback::Typed, 0x10),
    /* 181 */ readWrite(Kind::AuthI32, 1150272, "WAVEX_ATTR_FETCH_RECORD_MODE", RepCap::None),
    /* 182 */ readWrite(Kind::Bool, 1150119, "WAVEX_ATTR_NUMBER_OF_RECORDS_IS_FINITE", RepCap::None),
    /* 183 */ readWrite(Kind::Bool, 1150120, "WAVEX_ATTR_NUMBER_OF_SAMPLES_IS_FINITE", RepCap::None),
    /* 184 */ readWrite(Kind::Bool, 1150355, "WAVEX_ATTR_ONBOARD_MEMORY_ENABLED", RepCap::None),
    /* 185 */ readWrite(Kind::I64, 1150316, "WAVEX_ATTR_DATA_TRANSFER_BLOCK_SIZE", RepCap::None),
    /* 186 */ readWrite(Kind::Bool, 1150320, "WAVEX_ATTR_FRACTIONAL_RESAMPLE_ENABLED", RepCap::None),
    /* 187 */ readWrite(Kind::I32, 1150314, "WAVEX_ATTR_REF_TRIGGER_DETECTOR_LOCATION", RepCap::None),
    /* 188 */ readWrite(Kind::R64, 1150315, "WAVEX_ATTR_REF_TRIGGER_MINIMUM_QUIET_TIME", RepCap::None),
    /* 189 */ readWrite(Kind::I32, 1150309, "WAVEX_ATTR_OVERFLOW_ERROR_REPORTING", RepCap::None),
    /* 190 */ readWrite(Kind::R64, 1150307, "WAVEX_ATTR_DIGITAL_GAIN", RepCap::Channel),
    /* 191 */ readWrite(Kind::R64, 1150308, "WAVEX_ATTR_DIGITAL_OFFSET", RepCap::Channel),
    /* 192 */ readOnly(Kind::I32, 1150345, "WAVEX_ATTR_P2P_FIFO_ENDPOINT_COUNT", RepCap::None, 0x10),
    /* 193 */ readWrite(Kind::Bool, 1150354, "WAVEX_ATTR_P2P_ONBOARD_MEMORY_ENABLED", RepCap::None),
    /* 194 */ readWrite(Kind::Bool, 1150338, "WAVEX_ATTR_P2P_ENABLED", RepCap::P2PStreams),
    /* 195 */ readWrite(Kind::String, 1150339, "WAVEX_ATTR_P2P_CHANNELS_TO_STREAM", RepCap::P2PStreams),
    /* 196 */ readOnly(Kind::I64, 1150340, "WAVEX_ATTR_P2P_SAMPLES_TRANSFERRED", RepCap::P2PStreams, 0x10),
    /* 197 */ readOnly(Kind::I32, 1150341, "WAVEX_ATTR_P2P_MOST_SAMPLES_AVAIL_IN_ENDPOINT", RepCap::P2PStreams, 0x10),
    /* 198 */ readOnly(Kind::I32, 1150342, "WAVEX_ATTR_P2P_ENDPOINT_SIZE", RepCap::P2PStreams, 0x10),
    /* 199 */ readOnly(Kind::I32, 1150328, "WAVEX_ATTR_P2P_SAMPLES_AVAIL_IN_ENDPOINT", RepCap::P2PStreams, 0x10),
    /* 200 */ readOnly(Kind::I64, 1150329, "WAVEX_ATTR_P2P_DATA_TRANS_PERMISSION_ADDR", RepCap::P2PStreams, 0x10),
    /* 201 */ readWrite(Kind::I32, 1150330, "WAVEX_ATTR_P2P_DATA_TRANS_PERMISSION_ADDR_TYPE", RepCap::P2PStreams),
    /* 202 */ readWrite(Kind::I64, 1150331, "WAVEX_ATTR_P2P_DESTINATION_WINDOW_ADDR", RepCap::P2PStreams),
    /* 203 */ readWrite(Kind::I32, 1150332, "WAVEX_ATTR_P2P_DESTINATION_WINDOW_ADDR_TYPE", RepCap::P2PStreams),
    /* 204 */ readWrite(Kind::I64, 1150333, "WAVEX_ATTR_P2P_DESTINATION_WINDOW_SIZE", RepCap::P2PStreams),
    /* 205 */ readWrite(Kind::I32, 1150334, "WAVEX_ATTR_P2P_NOTIFY_PUSH_MESSAGE_ON", RepCap::P2PStreams),
    /* 206 */ readWrite(Kind::I64, 1150335, "WAVEX_ATTR_P2P_NOTIFY_MESSAGE_PUSH_ADDR", RepCap::P2PStreams),
    /* 207 */ readWrite(Kind::I32, 1150336, "WAVEX_ATTR_P2P_NOTIFY_MESSAGE_PUSH_ADDR_TYPE", RepCap::P2PStreams),
    /* 208 */ readWrite(Kind::I64, 1150337, "WAVEX_ATTR_P2P_NOTIFY_MESSAGE_PUSH_VALUE", RepCap::P2PStreams),
    /* 209 */ readWrite(Kind::Bool, 1150343, "WAVEX_ATTR_P2P_MANUAL_CONFIGURATION_ENABLED", RepCap::P2PStreams),
    /* 210 */ readOnly(Kind::Bool, 1150344, "WAVEX_ATTR_P2P_ENDPOINT_OVERFLOW", RepCap::P2PStreams, 0x10),
    /* 211 */ readWrite(Kind::I32, 1150373, "WAVEX_ATTR_P2P_STREAM_RELATIVE_TO", RepCap::P2PStreams),
    /* 212 */ readOnly(Kind::I32, 1150380, "WAVEX_ATTR_P2P_SAMPLES_TRANSFERRED_PER_RECORD", RepCap::P2PStreams, 0x04),
    /* 213 */ readOnly(Kind::R64, 1150137, "WAVEX_ATTR_SKEILON_VOLTAGE", RepCap::Channel, 0x04),
    /* 214 */ readWrite(Kind::I32, 1150138, "WAVEX_ATTR_SKEILON_MODE", RepCap::Channel),
    /* 215 */ readWrite(Kind::Bool, 1100147, "WAVEX_ATTR_SKIP_OFFSET_SETTLING_TIME", RepCap::None),
    /* 216 */ readOnly(Kind::String, 1150513, "WAVEX_ATTR_DRIVER_VERSION", RepCap::None, 0x04),
    /* 217 */ readOnly(Kind::String, 1150140, "WAVEX_ATTR_ENABLED_CHANNELS", RepCap::None, 0x04),
    /* 218 */ readOnly(Kind::Bool, 1100148, "WAVEX_ATTR_FETCH_CACHE_INVALID", RepCap::None, 0x04),
    /* 219 */ readWrite(Kind::Bool, 1100149, "WAVEX_ATTR_FREEZE_ADC_INTERLEAVING_ENGINE", RepCap::None),
};

// Registered by registerMeasurementAttributes after the main rows. Each channel-level reference
// row, with no callbacks, sits beside a composite row whose write copies the value into it through
// writeReference. That write looks the channel-level wrapper up in the attribute map, so a
// composite depends on its partner having been registered.
const Row kMeasurementRows[] = {
    withDefault(Kind::R64, 1150038, "WAVEX_ATTR_MEAS_CHAN_LOW_REF_LEVEL", RepCap::Channel, 10.0, Callback::None, Callback::None, 0),
    withDefault(Kind::CompositeR64, 1250608, "WAVEX_ATTR_MEAS_LOW_REF", RepCap::None, 10.0, Callback::None, Callback::LowReference, 0),
    withDefault(Kind::R64, 1150039, "WAVEX_ATTR_MEAS_CHAN_MID_REF_LEVEL", RepCap::Channel, 50.0, Callback::None, Callback::None, 0),
    withDefault(Kind::CompositeR64, 1250609, "WAVEX_ATTR_MEAS_MID_REF", RepCap::None, 50.0, Callback::None, Callback::MidReference, 0),
    withDefault(Kind::R64, 1150040, "WAVEX_ATTR_MEAS_CHAN_HIGH_REF_LEVEL", RepCap::Channel, 90.0, Callback::None, Callback::None, 0),
    withDefault(Kind::CompositeR64, 1250607, "WAVEX_ATTR_MEAS_HIGH_REF", RepCap::None, 90.0, Callback::None, Callback::HighReference, 0),
    withDefault(Kind::I32, 1150045, "WAVEX_ATTR_MEAS_PERCENTAGE_METHOD", RepCap::Channel, 2, Callback::None, Callback::None, 0),
    withDefault(Kind::I32, 1150016, "WAVEX_ATTR_MEAS_REF_LEVEL_UNITS", RepCap::Channel, 1, Callback::None, Callback::None, 0).ranged(&referenceLevelUnitsRange),
    withText(1150018, "WAVEX_ATTR_MEAS_OTHER_CHANNEL", RepCap::Channel, "0", Callback::None, Callback::None, 0),
    withDefault(Kind::R64, 1150019, "WAVEX_ATTR_MEAS_HYSTERESIS_PERCENT", RepCap::Channel, 2.0, Callback::None, Callback::None, 0),
    withDefault(Kind::I32, 1150020, "WAVEX_ATTR_MEAS_LAST_ACQ_HISTOGRAM_SIZE", RepCap::Channel, 256, Callback::None, Callback::None, 0),
    withDefault(Kind::I32, 1150021, "WAVEX_ATTR_MEAS_VOLTAGE_HISTOGRAM_SIZE", RepCap::Channel, 256, Callback::None, Callback::None, 0),
    withDefault(Kind::R64, 1150022, "WAVEX_ATTR_MEAS_VOLTAGE_HISTOGRAM_LOW_VOLTS", RepCap::Channel, -10.0, Callback::None, Callback::None, 0),
    withDefault(Kind::R64, 1150023, "WAVEX_ATTR_MEAS_VOLTAGE_HISTOGRAM_HIGH_VOLTS", RepCap::Channel, 10.0, Callback::None, Callback::None, 0),
    withDefault(Kind::I32, 1150024, "WAVEX_ATTR_MEAS_TIME_HISTOGRAM_SIZE", RepCap::Channel, 256, Callback::None, Callback::None, 0),
    withDefault(Kind::R64, 1150025, "WAVEX_ATTR_MEAS_TIME_HISTOGRAM_LOW_VOLTS", RepCap::Channel, -10.0, Callback::None, Callback::None, 0),
    withDefault(Kind::R64, 1150026, "WAVEX_ATTR_MEAS_TIME_HISTOGRAM_HIGH_VOLTS", RepCap::Channel, 10.0, Callback::None, Callback::None, 0),
    withDefault(Kind::R64, 1150027, "WAVEX_ATTR_MEAS_TIME_HISTOGRAM_LOW_TIME", RepCap::Channel, -5e-4, Callback::None, Callback::None, 0),
    withDefault(Kind::R64, 1150028, "WAVEX_ATTR_MEAS_TIME_HISTOGRAM_HIGH_TIME", RepCap::Channel, 5e-4, Callback::None, Callback::None, 0),
    withDefault(Kind::I32, 1150029, "WAVEX_ATTR_MEAS_POLYNOMIAL_INTERPOLATION_ORDER", RepCap::Channel, 1, Callback::None, Callback::None, 0),
    withDefault(Kind::R64, 1150030, "WAVEX_ATTR_MEAS_INTERPOLATION_SAMPLING_FACTOR", RepCap::Channel, 2.0, Callback::None, Callback::None, 0),
    withDefault(Kind::R64, 1150031, "WAVEX_ATTR_MEAS_FILTER_CUTOFF_FREQ", RepCap::Channel, 1e6, Callback::None, Callback::None, 0),
    withDefault(Kind::R64, 1150032, "WAVEX_ATTR_MEAS_FILTER_CENTER_FREQ", RepCap::Channel, 1e6, Callback::None, Callback::None, 0),
    withDefault(Kind::R64, 1150041, "WAVEX_ATTR_MEAS_FILTER_WIDTH", RepCap::Channel, 1000.0, Callback::None, Callback::None, 0),
    withDefault(Kind::R64, 1150033, "WAVEX_ATTR_MEAS_FILTER_RIPPLE", RepCap::Channel, 0.1, Callback::None, Callback::None, 0),
    withDefault(Kind::R64, 1150034, "WAVEX_ATTR_MEAS_FILTER_TRANSIENT_WAVEFORM_PERCENT", RepCap::Channel, 20.0, Callback::None, Callback::None, 0),
    withDefault(Kind::I32, 1150035, "WAVEX_ATTR_MEAS_FILTER_TYPE", RepCap::Channel, 0, Callback::None, Callback::None, 0),
    withDefault(Kind::I32, 1150036, "WAVEX_ATTR_MEAS_FILTER_ORDER", RepCap::Channel, 2, Callback::None, Callback::None, 0),
    withDefault(Kind::I32, 1150037, "WAVEX_ATTR_MEAS_FILTER_TAPS", RepCap::Channel, 25, Callback::None, Callback::None, 0),
    withDefault(Kind::I32, 1150042, "WAVEX_ATTR_MEAS_FIR_FILTER_WINDOW", RepCap::Channel, 0, Callback::None, Callback::None, 0),
    withDefault(Kind::R64, 1150043, "WAVEX_ATTR_MEAS_ARRAY_GAIN", RepCap::Channel, 1.0, Callback::None, Callback::None, 0),
    withDefault(Kind::R64, 1150044, "WAVEX_ATTR_MEAS_ARRAY_OFFSET", RepCap::Channel, 0.0, Callback::None, Callback::None, 0),
};

// Registered last by registerAdditionalAttributes, which then adds the accessory's scope-session
// attribute on its own.
const Row kAdditionalRows[] = {
    /* 220 */ readWrite(Kind::I32, 1150228, "WAVEX_ATTR_TRIG_HIGH_DAC", RepCap::None),
    /* 221 */ readWrite(Kind::I32, 1150227, "WAVEX_ATTR_TRIG_LOW_DAC", RepCap::None),
    /* 222 */ readWrite(Kind::I32, 1150234, "WAVEX_ATTR_CAL_SIGNAL", RepCap::None),
    /* 223 */ readOnly(Kind::String, 1150263, "WAVEX_ATTR_BUILDER_TREE", RepCap::None, 0x10),
    /* 224 */ readOnly(Kind::R64, 1150365, "WAVEX_ATTR_MAX_DIGITAL_GAIN", RepCap::Channel, 0x10),
    /* 225 */ readWrite(Kind::I64, 1100143, "WAVEX_ATTR_SIMULATION_ONBOARD_MEMORY_SIZE", RepCap::None),
};
// clang-format on

const char* repCapName(RepCap repCap) noexcept {
  // Any value that is not Channel or P2PStreams, including None, ends at the null return.
  switch (repCap) {
    case RepCap::Channel:
      return "Channel";
    case RepCap::P2PStreams:
      return "P2PStreams";
    case RepCap::None:
      break;
  }
  return nullptr;
}

// The callbacks of each type a row may name; null where the type has none of that kind.
zuivi::ReadAttrViBoolean_CallbackPtr readCallbackOf(Callback callback, zuivi::ViBoolean*) noexcept {
  // The typed null second parameter only selects the overload by value type; addNumeric passes
  // static_cast<T*>(nullptr). Bool, I32 and I64 know only Typed, so any other name gives null.
  return callback == Callback::Typed ? &readAttributeViBooleanCallback : nullptr;
}
zuivi::WriteAttrViBoolean_CallbackPtr writeCallbackOf(Callback callback, zuivi::ViBoolean*) noexcept {
  return callback == Callback::Typed ? &writeAttributeViBooleanCallback : nullptr;
}
zuivi::ReadAttrViInt32_CallbackPtr readCallbackOf(Callback callback, ViInt32*) noexcept {
  return callback == Callback::Typed ? &readAttributeViInt32Callback : nullptr;
}
zuivi::WriteAttrViInt32_CallbackPtr writeCallbackOf(Callback callback, ViInt32*) noexcept {
  return callback == Callback::Typed ? &writeAttributeViInt32Callback : nullptr;
}
zuivi::ReadAttrViInt64_CallbackPtr readCallbackOf(Callback callback, ViInt64*) noexcept {
  return callback == Callback::Typed ? &readAttributeViInt64Callback : nullptr;
}
zuivi::WriteAttrViInt64_CallbackPtr writeCallbackOf(Callback callback, ViInt64*) noexcept {
  return callback == Callback::Typed ? &writeAttributeViInt64Callback : nullptr;
}
// Only Typed, Unsupported and AcquisitionStartTime give a read; a write-only name such as
// MinSampleRate in the read slot becomes null.
zuivi::ReadAttrViReal64_CallbackPtr readCallbackOf(Callback callback, ViReal64*) noexcept {
  switch (callback) {
    case Callback::Typed:
      return &readAttributeViReal64Callback;
    case Callback::Unsupported:
      return &unsupportedAttributeReadCallback<ViReal64>;
    case Callback::AcquisitionStartTime:
      return &wavexcommon::readAcquisitionStartTime;
    default:
      return nullptr;
  }
}
// Every callback name that has a write is mapped here; Unsupported in a write slot gives null.
zuivi::WriteAttrViReal64_CallbackPtr writeCallbackOf(Callback callback, ViReal64*) noexcept {
  switch (callback) {
    case Callback::Typed:
      return &writeAttributeViReal64Callback;
    case Callback::MinSampleRate:
      return &writeMinSampleRateCallback;
    case Callback::TimePerRecord:
      return &writeTimePerRecordCallback;
    case Callback::AcquisitionStartTime:
      return &wavexcommon::writeAcquisitionStartTime;
    case Callback::LowReference:
      return &writeLowReferenceCallback;
    case Callback::MidReference:
      return &writeMidReferenceCallback;
    case Callback::HighReference:
      return &writeHighReferenceCallback;
    default:
      return nullptr;
  }
}
// Session and Addr rows never get callbacks, whatever the row names.
zuivi::ReadAttrViSession_CallbackPtr readCallbackOf(Callback, ViSession*) noexcept { return nullptr; }
zuivi::WriteAttrViSession_CallbackPtr writeCallbackOf(Callback, ViSession*) noexcept { return nullptr; }
zuivi::ReadAttrViAddr_CallbackPtr readCallbackOf(Callback, zuivi::ViAddr*) noexcept { return nullptr; }
zuivi::WriteAttrViAddr_CallbackPtr writeCallbackOf(Callback, zuivi::ViAddr*) noexcept { return nullptr; }

// The add operation of a numeric wrapper with the extra arguments of its type.
template <class Wrapper>
ViStatus addNumeric(Wrapper& wrapper, const Row& row) noexcept {
  using T = typename Wrapper::ValueType;
  // The overload is picked by the wrapper's ValueType, so a row's callback names are read against
  // its own type.
  const auto read = readCallbackOf(row.read, static_cast<T*>(nullptr));
  const auto write = writeCallbackOf(row.write, static_cast<T*>(nullptr));
  T value{};
  // Pointer types such as ViAddr keep a null default, since a double does not convert to a
  // pointer. Numbers are truncated, so -1 gives -1 for the I64 row and 256 gives 256 for an I32
  // row.
  if constexpr (!std::is_pointer<T>::value) value = static_cast<T>(row.number);
  // The three call shapes follow the wrapper signatures. R64 takes a range table and a trailing 0,
  // I32 and I64 take a range table, and Bool, Session and Addr take neither, so a table on such a
  // row would be dropped.
  if constexpr (std::is_same<T, ViReal64>::value) {
    switch (row.form) {
      case Form::ReadWrite:
        // Only the read-write form installs resetAttributeCallback.
        return wrapper.addToSession(row.name, read, write, &resetAttributeCallback, row.rangeTable, 0);
      case Form::ReadOnly:
        return wrapper.addReadOnlyToSession(row.name, read, row.rangeTable, 0);
      default:
        // The default branch covers WithDefault only, because registerRows never calls add for
        // WrappedOnly rows.
        return wrapper.addToSessionWithDefault(row.name, value, read, write, row.rangeTable, 0);
    }
  } else if constexpr (std::is_same<T, ViInt32>::value || std::is_same<T, ViInt64>::value) {
    switch (row.form) {
      case Form::ReadWrite:
        return wrapper.addToSession(row.name, read, write, &resetAttributeCallback, row.rangeTable);
      case Form::ReadOnly:
        return wrapper.addReadOnlyToSession(row.name, read, row.rangeTable);
      default:
        return wrapper.addToSessionWithDefault(row.name, value, read, write, row.rangeTable);
    }
  } else {
    switch (row.form) {
      case Form::ReadWrite:
        return wrapper.addToSession(row.name, read, write, &resetAttributeCallback);
      case Form::ReadOnly:
        return wrapper.addReadOnlyToSession(row.name, read);
      default:
        return wrapper.addToSessionWithDefault(row.name, value, read, write);
    }
  }
}

// The read exists only for Typed, and the write only for Typed or TriggerSource; every other name
// gives null.
ViStatus addString(wavexcommon::tAPIAttributeString& wrapper, const Row& row) noexcept {
  const zuivi::ReadAttrViString_CallbackPtr read =
      row.read == Callback::Typed ? &readAttributeViStringCallback : nullptr;
  zuivi::WriteAttrViString_CallbackPtr write = nullptr;
  if (row.write == Callback::Typed) write = &writeAttributeViStringCallback;
  if (row.write == Callback::TriggerSource) write = &writeTriggerSourceCallback;
  switch (row.form) {
    case Form::ReadWrite:
      return wrapper.addToSession(row.name, read, write, &resetAttributeCallback);
    case Form::ReadOnly:
      return wrapper.addReadOnlyToSession(row.name, read);
    default:
      // Only withText rows reach here with a text; the readWrite and readOnly string rows keep a
      // null text, which this branch never sees.
      return wrapper.addToSessionWithDefault(row.name, row.text, read, write);
  }
}

// The first cast that succeeds picks the path, with the string wrapper checked first. A wrapper
// that matches none returns kErrorInternal, and registerRows then stops.
ViStatus add(wavexcommon::iAPIAttributeTypeless& wrapper, const Row& row) noexcept {
  if (auto* text = dynamic_cast<wavexcommon::tAPIAttributeString*>(&wrapper)) return addString(*text, row);
  if (auto* flag = dynamic_cast<wavexcommon::tAPIAttributeBool*>(&wrapper)) return addNumeric(*flag, row);
  if (auto* number = dynamic_cast<wavexcommon::tAPIAttributeI32*>(&wrapper)) return addNumeric(*number, row);
  if (auto* number = dynamic_cast<wavexcommon::tAPIAttributeI64*>(&wrapper)) return addNumeric(*number, row);
  if (auto* number = dynamic_cast<wavexcommon::tAPIAttributeR64*>(&wrapper)) return addNumeric(*number, row);
  if (auto* session = dynamic_cast<wavexcommon::tAPIAttributeSession*>(&wrapper))
    return addNumeric(*session, row);
  if (auto* address = dynamic_cast<wavexcommon::tAPIAttributeAddr*>(&wrapper))
    return addNumeric(*address, row);
  return kErrorInternal;
}

// Allocation failure gives null because of nothrow.
wavexcommon::iAPIAttributeTypeless* makeWrapper(ViSession vi, const Row& row) noexcept {
  const char* repCap = repCapName(row.repCap);
  switch (row.kind) {
    case Kind::Bool:
      return new (std::nothrow) wavexcommon::tAPIAttributeBool(vi, row.id, repCap);
    case Kind::I32:
      return new (std::nothrow) wavexcommon::tAPIAttributeI32(vi, row.id, repCap);
    case Kind::I64:
      return new (std::nothrow) wavexcommon::tAPIAttributeI64(vi, row.id, repCap);
    case Kind::R64:
      return new (std::nothrow) wavexcommon::tAPIAttributeR64(vi, row.id, repCap);
    case Kind::String:
      return new (std::nothrow) wavexcommon::tAPIAttributeString(vi, row.id, repCap);
    case Kind::Session:
      return new (std::nothrow) wavexcommon::tAPIAttributeSession(vi, row.id, repCap);
    case Kind::Addr:
      return new (std::nothrow) wavexcommon::tAPIAttributeAddr(vi, row.id, repCap);
    case Kind::AuthI32:
      return new (std::nothrow)
          wavexcommon::tAPIAttributeAuthFlag<wavexcommon::tAPIAttributeI32>(vi, row.id, repCap);
    case Kind::AuthI64:
      return new (std::nothrow)
          wavexcommon::tAPIAttributeAuthFlag<wavexcommon::tAPIAttributeI64>(vi, row.id, repCap);
    case Kind::CompositeR64:
      return new (std::nothrow)
          wavexcommon::tAPIAttributeComposite<wavexcommon::tAPIAttributeR64>(vi, row.id, repCap);
  }
  // Reached only for a kind outside the enumerators.
  return nullptr;
}

// mergeStatus, as used here, records the call's status in result and returns false on an error. In
// the Cache case the write callback is installed before the read callback, and the reset callback
// is set only when both succeed.
ViStatus adjust(ViSession vi, wavexcommon::iAPIAttributeTypeless& wrapper, Adjust adjustment) noexcept {
  ViStatus result = 0;
  switch (adjustment) {
    case Adjust::Cache:
      if (mergeStatus(result, zuivi::Ivi_SetAttrWriteCallbackViBoolean(vi, wrapper.getAttributeId(),
                                                                       &writeAttributeViBooleanCallback)) &&
          mergeStatus(result, zuivi::Ivi_SetAttrReadCallbackViBoolean(vi, wrapper.getAttributeId(),
                                                                      &readAttributeViBooleanCallback)))
        wrapper.setResetCallback(&resetAttributeCallback);
      break;
    case Adjust::Simulate:
      // Installs a check callback on the engine's simulate attribute without changing its read or
      // write path.
      mergeStatus(result, zuivi::Ivi_SetAttrCheckCallbackViBoolean(vi, wrapper.getAttributeId(),
                                                                   &wavexcommon::checkSimulateValue));
      break;
    case Adjust::FirmwareRevision:
      // Only the read is redirected, so the firmware revision is fetched through the handler.
      mergeStatus(result, zuivi::Ivi_SetAttrReadCallbackViString(vi, wrapper.getAttributeId(),
                                                                 &readAttributeViStringCallback));
      break;
    case Adjust::NullAddress:
      // The static cast relies on row 39 being Kind::Addr; the value is stored without marking it
      // as set by the user.
      mergeStatus(result, static_cast<wavexcommon::tAPIAttributeAddr&>(wrapper).setValue(
                              nullptr, nullptr, zuivi::kValDontMarkAsSetByUser));
      break;
    case Adjust::FalseBoolean:
      // The static cast relies on row 40 being Kind::Bool.
      mergeStatus(result, static_cast<wavexcommon::tAPIAttributeBool&>(wrapper).setValue(
                              nullptr, zuivi::kViFalse, zuivi::kValDontMarkAsSetByUser));
      break;
    case Adjust::None:
      break;
  }
  // 0, a warning, or the error of the step that failed.
  return result;
}

// Every row alike: the wrapper into the map, then its add, its flags and its adjustment. The first
// error ends the sequence; otherwise the first warning is kept in result.
template <std::size_t Count>
bool registerRows(tSDIBaseImpl& driver, ViSession vi, const Row (&rows)[Count], ViStatus& result) noexcept {
  // The order per row is fixed: the wrapper enters the map, then is added to the engine, then gets
  // its flags (which need an existing attribute), then its adjustment. A false return tells the
  // caller to register nothing further.
  for (const Row& row : rows) {
    // A null wrapper from a failed allocation goes straight to addAttribute; the shown code relies
    // on that call to report it.
    wavexcommon::iAPIAttributeTypeless* wrapper = makeWrapper(vi, row);
    if (!mergeStatus(result, driver.addAttribute(vi, wrapper))) return false;
    // WrappedOnly rows skip the add; their engine attribute is expected to exist already for flags
    // and adjust.
    if (row.form != Form::WrappedOnly && !mergeStatus(result, add(*wrapper, row))) return false;
    // Only rows with flags call addFlags.
    if (row.flags != 0 && !mergeStatus(result, wrapper->addFlags(row.flags))) return false;
    if (!mergeStatus(result, adjust(vi, *wrapper, row.adjust))) return false;
  }
  return true;
}

// The driver object that the session carries; null with 0xBFFA4001 recorded when there is none.
ViStatus driverObject(ViSession vi, wavexcommon::cwavexBase** driver) noexcept {
  // The pointer is read from the driver object's attribute 1100111.
  zuivi::ViAddr pointer = nullptr;
  const ViStatus status = zuivi::Ivi_GetAttributeViAddr(vi, nullptr, kAttrCppClassPtr, 0, &pointer);
  *driver = static_cast<wavexcommon::cwavexBase*>(pointer);
  // *driver has already been written, even when the read failed.
  if (status < 0) return status;
  if (pointer == nullptr) {
    zuivi::Ivi_SetErrorInfo(vi, zuivi::kViFalse, kErrorInternal, 0, nullptr);
    return kErrorInternal;
  }
  return status;
}

// Keeps the two attributes of a pair from both standing as user settings. For example, after the
// user sets time per record, a write of min sample rate first resets time per record through the
// driver object and only then writes its own value. A failed reset returns before the write.
ViStatus writeExclusive(ViSession vi, ViSession io, ViConstString channel, ViAttr id, ViReal64 value,
                        ViAttr otherId) noexcept {
  ViStatus result = 0;
  wavexcommon::cwavexBase* driver = nullptr;
  if (!mergeStatus(result, driverObject(vi, &driver))) return result;
  if (zuivi::Ivi_AttributeWasSetByUser(vi, channel, otherId) != zuivi::kViFalse &&
      !mergeStatus(result, driver->resetAttribute(vi, channel, otherId)))
    return result;
  // The forwarding callback is called directly, bypassing the engine's own write path.
  const ViStatus written = writeAttributeViReal64Callback(vi, io, channel, id, value);
  // Any non-zero status, warnings included, records error information before it is merged.
  if (written != 0) zuivi::Ivi_SetErrorInfo(vi, zuivi::kViFalse, written, 0, nullptr);
  mergeStatus(result, written);
  return result;
}

// The composite's own id is not needed, because its value lives in the channel-level attribute. A
// driver object that is not a cwavexBasicImpl gives kErrorInternal.
ViStatus writeReference(ViSession vi, ViAttr channelLevelId, ViReal64 value) noexcept {
  ViStatus result = 0;
  wavexcommon::cwavexBase* driver = nullptr;
  if (!mergeStatus(result, driverObject(vi, &driver))) return result;
  auto* basic = dynamic_cast<wavexcommon::cwavexBasicImpl*>(driver);
  wavexcommon::tAPIAttributeR64* level = nullptr;
  const ViStatus found = basic != nullptr ? basic->attributeMap().findAs(channelLevelId, &level)
                                          : static_cast<ViStatus>(kErrorInternal);
  // Both a missing wrapper and a warning from the lookup record error information.
  if (found != 0) zuivi::Ivi_SetErrorInfo(vi, zuivi::kViFalse, found, 0, nullptr);
  if (!mergeStatus(result, found)) return result;
  // The value goes to every instance; for example, writing 20 to the low reference sets each
  // channel's low reference level to 20, with options 0.
  mergeStatus(result, level->setValueOnAllInstances(value, 0));
  return result;
}

}  // namespace

// Channel names are coerced to their canonical form. A name the engine does not know as a channel
// is written as given; any other coercion error returns before anything is written.
ViStatus writeTriggerSourceCallback(ViSession vi, ViSession io, ViConstString channel, ViAttr id,
                                    ViConstString value) {
  ViConstString coerced = nullptr;
  ViStatus coercion = zuivi::Ivi_CoerceChannelName(vi, value, &coerced);
  ViConstString name = coerced;
  if (coercion == kErrorUnknownChannelName) {
    // Not a channel: a terminal or a keyword, written as it stands.
    zuivi::Ivi_ClearErrorInfo(vi);
    // Error information is cleared for session 0 as well as for vi.
    zuivi::Ivi_ClearErrorInfo(0);
    coercion = 0;
    name = value;
  } else if (coercion < 0) {
    return coercion;
  }
  const ViStatus written = writeAttributeViStringCallback(vi, io, channel, id, name);
  // An error from the write is returned with error information. A warning from the write is
  // returned with information only when the coercion was clean; otherwise the coercion's warning
  // wins and the write's warning is dropped.
  if (written < 0 || (written > 0 && coercion == 0)) {
    zuivi::Ivi_SetErrorInfo(vi, zuivi::kViFalse, written, 0, nullptr);
    return written;
  }
  // 0, or the coercion's warning when the write returned 0 or a warning.
  return coercion;
}

// Min sample rate and time per record are symmetric: each resets the other.
ViStatus writeMinSampleRateCallback(ViSession vi, ViSession io, ViConstString channel, ViAttr id,
                                    ViReal64 value) {
  return writeExclusive(vi, io, channel, id, value, kAttrTimePerRecord);
}

ViStatus writeTimePerRecordCallback(ViSession vi, ViSession io, ViConstString channel, ViAttr id,
                                    ViReal64 value) {
  return writeExclusive(vi, io, channel, id, value, kAttrMinSampleRate);
}

// The composite's io, channel and id arguments are unused, since the target is fixed by the
// channel-level id.
ViStatus writeLowReferenceCallback(ViSession vi, ViSession, ViConstString, ViAttr, ViReal64 value) {
  return writeReference(vi, kAttrChannelLowReference, value);
}

ViStatus writeMidReferenceCallback(ViSession vi, ViSession, ViConstString, ViAttr, ViReal64 value) {
  return writeReference(vi, kAttrChannelMidReference, value);
}

ViStatus writeHighReferenceCallback(ViSession vi, ViSession, ViConstString, ViAttr, ViReal64 value) {
  return writeReference(vi, kAttrChannelHighReference, value);
}

// The three tables run in order, and each later stage runs only when the earlier ones had no
// error. The result is the first error or, failing that, the first warning across all stages.
ViStatus tSDIBaseImpl::registerAttributes(ViSession vi) {
  ViStatus result = 0;
  if (registerRows(*this, vi, kRegistrationRows, result) &&
      mergeStatus(result, registerMeasurementAttributes(vi)))
    mergeStatus(result, registerAdditionalAttributes(vi));
  return result;
}

ViStatus tSDIBaseImpl::registerMeasurementAttributes(ViSession vi) {
  ViStatus result = 0;
  // The bool from registerRows is not needed here, because result already carries the first error
  // or warning.
  registerRows(*this, vi, kMeasurementRows, result);
  return result;
}

ViStatus tSDIBaseImpl::registerAdditionalAttributes(ViSession vi) {
  ViStatus result = 0;
  // The accessory attribute is added only after all additional rows succeed.
  if (!registerRows(*this, vi, kAdditionalRows, result)) return result;
  // The accessory session's pointer back to the scope session it serves: written when an
  // accessory opens, read when it closes. Kept by the engine only, hidden from users.
  mergeStatus(result, zuivi::Ivi_AddAttributeViSession(vi, kAttrScopeSessionOfAccessory,
                                                       "WAVEX_ATTR_SCOPE_SESSION_OF_ACCESSORY", 0,
                                                       zuivi::kValNotUserWritable, nullptr, nullptr));
  return result;
}

// Invalidates the driver-prefix attribute, then resets every attribute with kViTrue. The reset is
// skipped when the invalidation fails, and the result is the first error or warning of the two
// calls.
ViStatus tSDIBaseImpl::invalidateDependentAttributes(ViSession vi) {
  ViStatus result = 0;
  if (!mergeStatus(result, zuivi::Ivi_InvalidateAttribute(vi, nullptr, kAttrDriverPrefix))) return result;
  mergeStatus(result, resetAllAttributes(vi, zuivi::kViTrue));
  return result;
}

}  // namespace wavexsdi
