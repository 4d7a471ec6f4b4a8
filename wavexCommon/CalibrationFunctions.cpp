// The exported calibration, EEPROM, register, serial, memory, filter and timestamp-correction
// functions of the driver: each runs the export frame around one operation of the driver object.
// This model calibrates itself and reports its calibration dates and temperatures; the other
// operations are the driver object's "not supported" answers.
#include "wavexCommon/ExportFrame.h"

using wavexcommon::cwavexBase;
using wavexcommon::runFrame;

// Calibration.

ViStatus wavex4410_Calibrate(ViSession vi, ViConstString channelList, ViInt32 option, ViReal64 /*reserved*/) {
  // The trailing reserved ViReal64 is unnamed and never reaches the object; only the channel list
  // and the option are forwarded.
  return runFrame(vi, [&](cwavexBase& o) { return o.calibrate(vi, channelList, option); });
}

// Self-calibration takes the same channel list and option as Calibrate but has no reserved
// argument.
ViStatus wavex4410_CalSelfCalibrate(ViSession vi, ViConstString channelList, ViInt32 option) {
  return runFrame(vi, [&](cwavexBase& o) { return o.calSelfCalibrate(vi, channelList, option); });
}

// The by-reference lambda hands the caller's year, month and day pointers to the object, which
// writes through them directly.
ViStatus wavex4410_CalFetchDate(ViSession vi, ViInt32 calibrationType, ViInt32* year, ViInt32* month, ViInt32* day) {
  return runFrame(vi, [&](cwavexBase& o) { return o.calFetchDate(vi, calibrationType, year, month, day); });
}

// The calibration type and the temperature pointer pass through as given.
ViStatus wavex4410_CalFetchTemperature(ViSession vi, ViInt32 calibrationType, ViReal64* temperature) {
  return runFrame(vi, [&](cwavexBase& o) { return o.calFetchTemperature(vi, calibrationType, temperature); });
}

// The count and the writable float buffer go to the object together; this export sizes nothing
// itself.
ViStatus wavex4410_CalGetFREeprom(ViSession vi, ViInt32 count, float coefficients[]) {
  return runFrame(vi, [&](cwavexBase& o) { return o.calGetFREeprom(vi, count, coefficients); });
}

ViStatus wavex4410_CalFetchCount(ViSession vi, ViInt32 which, ViInt32* count) {
  return runFrame(vi, [&](cwavexBase& o) { return o.calFetchCount(vi, which, count); });
}

// info is a bare buffer, and this export passes no buffer size with it.
ViStatus wavex4410_CalFetchMiscInfo(ViSession vi, ViChar info[]) {
  return runFrame(vi, [&](cwavexBase& o) { return o.calFetchMiscInfo(vi, info); });
}

// The text to store is forwarded as a ViConstString.
ViStatus wavex4410_CalStoreMiscInfo(ViSession vi, ViConstString info) {
  return runFrame(vi, [&](cwavexBase& o) { return o.calStoreMiscInfo(vi, info); });
}

// The four internal-reference operations share the which selector. The fetch writes through a
// pointer, adjust and store take a value, and route takes a ViInt32.
ViStatus wavex4410_CalFetchInternalReference(ViSession vi, ViInt32 which, ViReal64* value) {
  return runFrame(vi, [&](cwavexBase& o) { return o.calFetchInternalReference(vi, which, value); });
}

ViStatus wavex4410_CalAdjustInternalReference(ViSession vi, ViInt32 which, ViReal64 value) {
  return runFrame(vi, [&](cwavexBase& o) { return o.calAdjustInternalReference(vi, which, value); });
}

ViStatus wavex4410_CalStoreInternalReference(ViSession vi, ViInt32 which, ViReal64 value) {
  return runFrame(vi, [&](cwavexBase& o) { return o.calStoreInternalReference(vi, which, value); });
}

ViStatus wavex4410_CalRouteInternalReference(ViSession vi, ViInt32 which, ViInt32 route) {
  return runFrame(vi, [&](cwavexBase& o) { return o.calRouteInternalReference(vi, which, route); });
}

// Both passwords are forwarded in the exported order, old before new.
ViStatus wavex4410_CalChangePassword(ViSession vi, ViConstString oldPassword, ViConstString newPassword) {
  return runFrame(vi, [&](cwavexBase& o) { return o.calChangePassword(vi, oldPassword, newPassword); });
}

// The range and the value pass as ViReal64, as they do for the offset-range adjustment below.
ViStatus wavex4410_CalAdjustRange(ViSession vi, ViConstString channelList, ViReal64 range, ViReal64 value) {
  return runFrame(vi, [&](cwavexBase& o) { return o.calAdjustRange(vi, channelList, range, value); });
}

ViStatus wavex4410_CalAdjustOffsetRange(ViSession vi, ViConstString channelList, ViReal64 range, ViReal64 value) {
  return runFrame(vi, [&](cwavexBase& o) { return o.calAdjustOffsetRange(vi, channelList, range, value); });
}

// The three values keep their order on the way to the object, as in the accessory adjustment
// below.
ViStatus wavex4410_CalAdjustFrequencyResponse(ViSession vi, ViConstString channelList, ViReal64 value1,
                                              ViReal64 value2, ViReal64 value3) {
  return runFrame(vi,
                  [&](cwavexBase& o) { return o.calAdjustFrequencyResponse(vi, channelList, value1, value2, value3); });
}

ViStatus wavex4410_CalAdjustAccessoryGainAndOffset(ViSession vi, ViConstString channelList, ViReal64 value1,
                                                   ViReal64 value2, ViReal64 value3) {
  return runFrame(vi, [&](cwavexBase& o) {
    return o.calAdjustAccessoryGainAndOffset(vi, channelList, value1, value2, value3);
  });
}

// The VCXO adjustment is the only adjustment here that takes no channel list.
ViStatus wavex4410_CalAdjustVCXO(ViSession vi, ViReal64 value) {
  return runFrame(vi, [&](cwavexBase& o) { return o.calAdjustVCXO(vi, value); });
}

ViStatus wavex4410_CalAdjustDCM(ViSession vi, ViConstString channelList, ViReal64 value) {
  return runFrame(vi, [&](cwavexBase& o) { return o.calAdjustDCM(vi, channelList, value); });
}

ViStatus wavex4410_CalAdjustOffset(ViSession vi, ViConstString channelList, ViReal64 value) {
  return runFrame(vi, [&](cwavexBase& o) { return o.calAdjustOffset(vi, channelList, value); });
}

ViStatus wavex4410_CalAdjustCompensationAttenuator(ViSession vi, ViConstString channelList, ViReal64 value) {
  return runFrame(vi, [&](cwavexBase& o) { return o.calAdjustCompensationAttenuator(vi, channelList, value); });
}

ViStatus wavex4410_CalSetAccessorySource(ViSession vi, ViConstString channelList, ViInt32 source) {
  return runFrame(vi, [&](cwavexBase& o) { return o.calSetAccessorySource(vi, channelList, source); });
}

// Two separate counts travel with the values array and the extra address, in the exported order.
ViStatus wavex4410_CalMeasureRISDistribution(ViSession vi, ViConstString channelList, ViInt32 count1,
                                             ViReal64 values[], ViInt32 count2, ViAddr further) {
  return runFrame(vi, [&](cwavexBase& o) {
    return o.calMeasureRISDistribution(vi, channelList, count1, values, count2, further);
  });
}

// Calibration values in the EEPROM.

ViStatus wavex4410_CalSetSerialDACVoltageEeprom(ViSession vi, float voltage) {
  // The EEPROM voltages are single-precision floats, not ViReal64, at the export and on the way to
  // the object.
  return runFrame(vi, [&](cwavexBase& o) { return o.calSetSerialDACVoltageEeprom(vi, voltage); });
}

ViStatus wavex4410_CalSetADCVoltageEeprom(ViSession vi, float voltage1, float voltage2) {
  return runFrame(vi, [&](cwavexBase& o) { return o.calSetADCVoltageEeprom(vi, voltage1, voltage2); });
}

// The setter takes a const float array, while the getter above takes a writable one.
ViStatus wavex4410_CalSetFREeprom(ViSession vi, ViInt32 count, const float coefficients[]) {
  return runFrame(vi, [&](cwavexBase& o) { return o.calSetFREeprom(vi, count, coefficients); });
}

ViStatus wavex4410_CalGetSerialDACVoltageEeprom(ViSession vi, float* voltage) {
  return runFrame(vi, [&](cwavexBase& o) { return o.calGetSerialDACVoltageEeprom(vi, voltage); });
}

// Both voltages come back through the caller's pointers.
ViStatus wavex4410_CalGetADCVoltageEeprom(ViSession vi, float* voltage1, float* voltage2) {
  return runFrame(vi, [&](cwavexBase& o) { return o.calGetADCVoltageEeprom(vi, voltage1, voltage2); });
}

// Filters, timestamp corrections and streams.

ViStatus wavex4410_SetDDCFilterCoefficients(ViSession vi, ViConstString channel, ViInt32 filter,
                                            ViInt32 numCoefficients, const ViReal64 coefficients[]) {
  // The filter selector, count and coefficient array are forwarded unchanged.
  return runFrame(vi, [&](cwavexBase& o) {
    return o.setDDCFilterCoefficients(vi, channel, filter, numCoefficients, coefficients);
  });
}

// After value come two ViAddr outputs and then a ViReal64 input, in that order down to the object.
ViStatus wavex4410_getRefTrigMasterTSCorrection(ViSession vi, ViInt32 value, ViAddr output1, ViAddr output2,
                                                ViReal64 input) {
  return runFrame(vi,
                  [&](cwavexBase& o) { return o.getRefTrigMasterTSCorrection(vi, value, output1, output2, input); });
}

ViStatus wavex4410_adjustRefTrigTS(ViSession vi, ViInt32 value, ViAddr input1, ViAddr input2) {
  return runFrame(vi, [&](cwavexBase& o) { return o.adjustRefTrigTS(vi, value, input1, input2); });
}

ViStatus wavex4410_PokeSATCR(ViSession vi, ViInt32 value1, ViInt32 value2) {
  return runFrame(vi, [&](cwavexBase& o) { return o.pokeSATCR(vi, value1, value2); });
}

// The stream name and the handle address pass through as given.
ViStatus wavex4410_GetStreamEndpointHandle(ViSession vi, ViConstString stream, ViAddr handle) {
  return runFrame(vi, [&](cwavexBase& o) { return o.getStreamEndpointHandle(vi, stream, handle); });
}

// Registers and serial lines.

ViStatus wavex4410_ReadRegister(ViSession vi, ViInt32 space, ViInt32 offset, ViAddr value) {
  // A register read returns through a ViAddr, while a write takes a ViInt32 value.
  return runFrame(vi, [&](cwavexBase& o) { return o.readRegister(vi, space, offset, value); });
}

ViStatus wavex4410_WriteRegister(ViSession vi, ViInt32 space, ViInt32 offset, ViInt32 value) {
  return runFrame(vi, [&](cwavexBase& o) { return o.writeRegister(vi, space, offset, value); });
}

// ReadSerial takes its two data addresses first and then port and address, whereas WriteSerial
// starts with port and address.
ViStatus wavex4410_ReadSerial(ViSession vi, ViAddr data1, ViAddr data2, ViInt32 port, ViInt32 address,
                              ViAddr further1, ViAddr further2, ViAddr further3) {
  return runFrame(vi, [&](cwavexBase& o) {
    return o.readSerial(vi, data1, data2, port, address, further1, further2, further3);
  });
}

ViStatus wavex4410_WriteSerial(ViSession vi, ViInt32 port, ViInt32 address, ViInt32 count, ViInt32 value,
                               ViAddr further1, ViAddr further2, ViAddr further3, ViAddr further4) {
  return runFrame(vi, [&](cwavexBase& o) {
    return o.writeSerial(vi, port, address, count, value, further1, further2, further3, further4);
  });
}

// EEPROM and its map.

ViStatus wavex4410_ReadEeprom(ViSession vi, ViInt32 address, ViInt32 count, ViAddr data, ViInt32 flags) {
  // flags reaches the object for both the EEPROM read and the write.
  return runFrame(vi, [&](cwavexBase& o) { return o.readEeprom(vi, address, count, data, flags); });
}

ViStatus wavex4410_WriteEeprom(ViSession vi, ViInt32 address, ViInt32 count, ViAddr data, ViInt32 flags) {
  return runFrame(vi, [&](cwavexBase& o) { return o.writeEeprom(vi, address, count, data, flags); });
}

// The TAVO EEPROM variants take no flags.
ViStatus wavex4410_ReadTAVOEeprom(ViSession vi, ViInt32 address, ViInt32 count, ViAddr data) {
  return runFrame(vi, [&](cwavexBase& o) { return o.readTAVOEeprom(vi, address, count, data); });
}

ViStatus wavex4410_WriteTAVOEeprom(ViSession vi, ViInt32 address, ViInt32 count, ViAddr data) {
  return runFrame(vi, [&](cwavexBase& o) { return o.writeTAVOEeprom(vi, address, count, data); });
}

// The map is a ViAddr handed to each map operation below.
ViStatus wavex4410_GetEepromMap(ViSession vi, ViAddr map, ViInt32 value1, ViInt32 value2) {
  return runFrame(vi, [&](cwavexBase& o) { return o.getEepromMap(vi, map, value1, value2); });
}

ViStatus wavex4410_GetNumberOfEepromFields(ViSession vi, ViAddr map, ViInt32* count, ViInt32 which) {
  return runFrame(vi, [&](cwavexBase& o) { return o.getNumberOfEepromFields(vi, map, count, which); });
}

ViStatus wavex4410_GetConfiguredEepromFields(ViSession vi, ViAddr fields, ViInt32 value1, ViInt32 value2,
                                             ViInt32 value3) {
  return runFrame(vi,
                  [&](cwavexBase& o) { return o.getConfiguredEepromFields(vi, fields, value1, value2, value3); });
}

ViStatus wavex4410_SetEepromMapValue(ViSession vi, ViAddr map, ViInt32 value1, ViInt32 value2, ViInt32 value3,
                                     ViReal64 value) {
  return runFrame(vi, [&](cwavexBase& o) { return o.setEepromMapValue(vi, map, value1, value2, value3, value); });
}

// The field index comes last here, after the value pointer.
ViStatus wavex4410_GetEepromMapValue(ViSession vi, ViAddr map, ViReal64* value, ViInt32 field) {
  return runFrame(vi, [&](cwavexBase& o) { return o.getEepromMapValue(vi, map, value, field); });
}

// The name buffer comes before the field and the buffer size, and that order is kept down to the
// object.
ViStatus wavex4410_GetEepromMapName(ViSession vi, ViAddr map, ViChar name[], ViInt32 field, ViInt32 bufferSize) {
  return runFrame(vi, [&](cwavexBase& o) { return o.getEepromMapName(vi, map, name, field, bufferSize); });
}

ViStatus wavex4410_FlushEepromMap(ViSession vi, ViInt32 value1, ViInt32 value2) {
  return runFrame(vi, [&](cwavexBase& o) { return o.flushEepromMap(vi, value1, value2); });
}

// Memory, equalization and waveforms.

ViStatus wavex4410_ConfigureMemory(ViSession vi, ViInt32 value1, ViInt32 value2, ViInt32 value3) {
  return runFrame(vi, [&](cwavexBase& o) { return o.configureMemory(vi, value1, value2, value3); });
}

ViStatus wavex4410_MemoryFetch(ViSession vi, ViAddr data, ViInt32 value1, ViInt32 value2, ViInt32 value3,
                               ViAddr further) {
  // The data address, three values and extra address are forwarded in the exported order.
  return runFrame(vi, [&](cwavexBase& o) { return o.memoryFetch(vi, data, value1, value2, value3, further); });
}

ViStatus wavex4410_ConfigureEqualizationFilterCoefficients(ViSession vi, ViConstString channelList, ViInt32 count,
                                                           const ViReal64 coefficients[]) {
  // The count and the coefficients pass through as given, and the getter below mirrors them with a
  // writable array.
  return runFrame(vi, [&](cwavexBase& o) {
    return o.configureEqualizationFilterCoefficients(vi, channelList, count, coefficients);
  });
}

ViStatus wavex4410_GetEqualizationFilterCoefficients(ViSession vi, ViConstString channel, ViInt32 count,
                                                     ViReal64 coefficients[]) {
  return runFrame(vi,
                  [&](cwavexBase& o) { return o.getEqualizationFilterCoefficients(vi, channel, count, coefficients); });
}

// The buffer size comes before the two output arrays and the two extra addresses.
ViStatus wavex4410_GetFrequencyResponse(ViSession vi, ViConstString channel, ViInt32 bufferSize,
                                        ViReal64 frequencies[], ViReal64 amplitudes[], ViAddr further1,
                                        ViAddr further2) {
  return runFrame(vi, [&](cwavexBase& o) {
    return o.getFrequencyResponse(vi, channel, bufferSize, frequencies, amplitudes, further1, further2);
  });
}

ViStatus wavex4410_DownloadWave(ViSession vi, ViInt32 value1, ViInt32 value2, ViAddr data) {
  return runFrame(vi, [&](cwavexBase& o) { return o.downloadWave(vi, value1, value2, data); });
}

// enable is a ViBoolean passed through unchanged.
ViStatus wavex4410_DigitalPotControl(ViSession vi, ViInt32 value, ViBoolean enable) {
  return runFrame(vi, [&](cwavexBase& o) { return o.digitalPotControl(vi, value, enable); });
}
