#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/record_fields.h"

namespace zorvel::zv {

// The ".zv" file: a format number, the preferences record, the document's values and its
// class-tagged object lists, little-endian with nothing between the items.

inline constexpr std::int32_t kFormatNumber = 1;
inline constexpr std::size_t kHeaderSize = 528;  // everything before the first object list

// Object-list counts: a WORD, or 0xFFFF followed by a DWORD from 65535 on.
inline constexpr std::uint16_t kBigCount = 0xFFFF;

// Element tags. One running index numbers classes and objects together from 1 on.
inline constexpr std::uint16_t kNewClassTag = 0xFFFF;
inline constexpr std::uint16_t kClassTag = 0x8000;
inline constexpr std::uint16_t kBigTag = 0x7FFF;  // the index follows as a DWORD
inline constexpr std::uint32_t kBigClassTag = 0x80000000U;
inline constexpr std::uint16_t kSchema = 1;
inline constexpr std::size_t kMaxClassNameLength = 63;

// The four record classes, in the order of the table below.
enum class RecordClass : std::uint8_t { RestingResult, ActionResult, Trace, CurveFitTrial };
inline constexpr std::size_t kRecordClassCount = 4;

struct ClassInfo {
    std::string_view name;
    std::size_t dataSize;
};

// The data sizes follow from the field lists: 52, 60, 640 and 32 bytes.
inline constexpr ClassInfo kClasses[kRecordClassCount] = {
    {"CRestingResult", FileSize<RestingResult>()},
    {"CActionResult", FileSize<ActionResult>()},
    {"C_CRO_Trace", FileSize<CroTrace>()},
    {"CCurveFitTrial", FileSize<CurveFitTrial>()},
};

inline constexpr const ClassInfo& Info(RecordClass c) {
    return kClasses[static_cast<std::size_t>(c)];
}

// Points and curve points are held in fixed arrays and saved without tags: 64, 72, 24 bytes.
inline constexpr std::size_t kRestingPointSize = FileSize<RestingPoint>();
inline constexpr std::size_t kActionPointSize = FileSize<ActionPoint>();
inline constexpr std::size_t kCurvePointSize = FileSize<CurvePoint>();

}  // namespace zorvel::zv
