/*
 * Numbers the wires of the measurement graph. A node asks for a provider by role, and the role
 * says what the dependent wants from it. The values are separate from the measurement ids,
 * although the low ones coincide with the basic ids of the same name, such as 3 for the period.
 */
#pragma once

#include <cstdint>

// Roles under which the nodes find their providers: the role of each wire of the graph
// (measGraph.cpp), named from the dependent's side.
namespace measRoles {

inline constexpr uint32_t kRolePeriod = 3;
inline constexpr uint32_t kRolePeakToPeak = 5;
inline constexpr uint32_t kRoleMax = 6;
inline constexpr uint32_t kRoleMin = 7;
inline constexpr uint32_t kRoleHi = 8;
inline constexpr uint32_t kRoleLo = 9;
inline constexpr uint32_t kRoleAverage = 10;
inline constexpr uint32_t kRoleNegativeWidth = 11;
inline constexpr uint32_t kRolePositiveWidth = 12;
inline constexpr uint32_t kRolePositiveDuty = 14;
inline constexpr uint32_t kRoleAmplitude = 15;
inline constexpr uint32_t kRoleCycleAverage = 17;
inline constexpr uint32_t kRoleVoltageHistogram = 20;
inline constexpr uint32_t kRoleLowRef = 21;
inline constexpr uint32_t kRoleMidRef = 22;
inline constexpr uint32_t kRoleHighRef = 23;
inline constexpr uint32_t kRoleBase = 27;
inline constexpr uint32_t kRoleTop = 28;
inline constexpr uint32_t kRoleSpectrumAmplitude = 29;
inline constexpr uint32_t kRolePhase = 30;
inline constexpr uint32_t kRolePeakAmplitude = 32;
inline constexpr uint32_t kRoleDCEstimate = 35;
inline constexpr uint32_t kRoleTimeDelay = 37;
inline constexpr uint32_t kRoleTopMinusBase = 38;
inline constexpr uint32_t kRoleMean = 50;
inline constexpr uint32_t kRoleStdev = 51;
inline constexpr uint32_t kRoleMedian = 53;
inline constexpr uint32_t kRoleHits = 54;
inline constexpr uint32_t kRoleLastBin = 55;
inline constexpr uint32_t kRoleFirstBin = 56;
inline constexpr uint32_t kRoleHistogram = 57;
inline constexpr uint32_t kRoleTwoStdev = 59;
inline constexpr uint32_t kRoleThreeStdev = 60;
// The role under which an exploiter node finds the statistics node that computes its value and
// hands it over.
inline constexpr uint32_t kRoleOwner = 61;
inline constexpr uint32_t kRoleMinuend = 62;
inline constexpr uint32_t kRoleSubtrahend = 63;
inline constexpr uint32_t kRoleStartLevel = 64;
inline constexpr uint32_t kRoleEndLevel = 65;
inline constexpr uint32_t kRoleEdgeTime = 66;
inline constexpr uint32_t kRoleSpectrum = 67;
// Receives from the accumulating histogram the number of samples that the last waveform added.
inline constexpr uint32_t kRoleNewHits = 68;
inline constexpr uint32_t kRoleMode = 69;

}  // namespace measRoles
