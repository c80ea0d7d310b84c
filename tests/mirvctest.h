#ifndef MIRVCTEST_H
#define MIRVCTEST_H
// Helpers of the tests of the embedded controller's data plug-in: records of
// its error-log entry, and the plug-in's output for a section body.

#include <gtest/gtest.h>

#include <voskplugincenter.h>
#include "logbuilder.h"
#include "testutil.h"
#include "udparsetest.h"

namespace mirvctest
{

using testlog::Buf;
using testlog::Bytes;
using testlog::concat;
using Lines = std::vector<std::string>;

constexpr uint16_t COMP = 0x2A00;

struct Printed
{
    bool  handled;
    Lines lines;
};

// The plug-in's output for one section body, through the registry as the
// core calls it; the bytes are copied into a buffer of exactly their size.
template <class Capture>
inline Printed decode(const Bytes& i_body, uint8_t i_sst, uint8_t i_ver = 1)
{
    Capture l_cap;
    std::vector<uint8_t> l_copy(i_body);
    bool l_handled = vosk::PluginCenter::Instance()->CallDataPlugin(
        COMP, l_cap.parser, l_copy.empty() ? nullptr : l_copy.data(), static_cast<uint32_t>(l_copy.size()), i_ver,
        i_sst, VOSK_CID_SP);
    return {l_handled, l_cap.lines()};
}

inline Printed text(const Bytes& i_body, uint8_t i_sst, uint8_t i_ver = 1)
{
    return decode<testutil::TextCapture>(i_body, i_sst, i_ver);
}

// Entry header: checksum 0xBEEF, version 1, the given entry ID, reason code,
// severity and actions, extended reason code 0x1234, the callout count.
inline Buf entryHeader(uint8_t i_entryId, uint8_t i_severity, uint8_t i_actions, uint8_t i_numCallouts)
{
    return Buf().u16(0xBEEF).u8(1).u8(i_entryId).u8(0x11).u8(i_severity).u8(i_actions).u16(0xFFFF).u16(0x1234).u8(
        i_numCallouts);
}

inline Bytes calloutSlot(uint8_t i_type, uint64_t i_value, uint8_t i_priority)
{
    return Buf().u8(i_type).u64(i_value).u8(i_priority).u16(0xFFFF);
}

// User-details block: module ID, role and state as given, the size of the
// entries that follow.
inline Bytes userDetails(uint16_t i_modId, uint8_t i_role, uint8_t i_state, uint8_t i_committed, uint16_t i_chainSize)
{
    return Buf()
        .u8(2)
        .u8(0xEE)
        .u16(i_modId)
        .bytes({0, 0, 0, 5})
        .u64(0x1122334455667788ULL)
        .u8(7)
        .u8(i_role)
        .u8(i_state)
        .u8(i_committed)
        .u32(0xA1)
        .u32(0xB2)
        .u32(0xC3)
        .u16(300)
        .u16(i_chainSize);
}

inline Bytes udEntry(uint8_t i_type, const Bytes& i_data, uint16_t i_size)
{
    return Buf().u8(1).u8(i_type).u16(i_size).bytes(i_data);
}
inline Bytes udEntry(uint8_t i_type, const Bytes& i_data)
{
    return udEntry(i_type, i_data, static_cast<uint16_t>(i_data.size()));
}

/// An entry without callouts whose chain is the given bytes.
inline Bytes entryWith(const Bytes& i_chain)
{
    return concat({entryHeader(0x01, 0, 0, 0), userDetails(0x0C15, 0, 0, 0, static_cast<uint16_t>(i_chain.size())),
                   i_chain});
}

/// Compares line by line, so that a failure names the first line that differs.
inline void expectLines(const Lines& i_actual, const Lines& i_expected)
{
    for (size_t i = 0; i < i_actual.size() && i < i_expected.size(); ++i)
        ASSERT_EQ(i_actual[i], i_expected[i]) << "line " << i;
    EXPECT_EQ(i_actual.size(), i_expected.size());
}

/// True when every line is one line of the 80-column box.
inline bool allBoxed(const Lines& i_lines)
{
    for (const std::string& l : i_lines)
        if (l.size() != 80 || l.front() != '|' || l.back() != '|')
            return false;
    return true;
}

} // namespace mirvctest

#endif
