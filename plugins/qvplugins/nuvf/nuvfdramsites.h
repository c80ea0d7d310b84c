#ifndef NUVFDRAMSITES_H
#define NUVFDRAMSITES_H
// The DIMM wiring types and the board names of their DRAM sites, generated
// into nuvfdramsitetable.cpp by tools/nuvfdramsitegen.py from nuvfdramsites.txt.

#include <cstdint>
#include <span>
#include <voskutility.h>

namespace NUVF
{
namespace KESTLE
{

/// One site table: the board names of the DQs (or DRAMs) of a rank, by index.
typedef std::span<const char* const> DramSiteTexts;

/// The site tables of a card by [MBA position][port select][master rank]; an
/// empty entry where the card has no table.
typedef DramSiteTexts DramSiteMap[2][2][8];

/// What a wiring type selects: its printed name, the width of its DRAMs in
/// bits and its DQ-site and DRAM-site maps.
struct WiringTypeInfo
{
    const char*        name;
    uint8_t            dramWidth;
    const DramSiteMap* dqSiteMap;
    const DramSiteMap* dramSiteMap;
};

/// The wiring types by value.
extern const vosk::HashItem<uint32_t, WiringTypeInfo> g_wiringTypes[];
extern const int g_wiringTypeCount;

} // namespace KESTLE
} // namespace NUVF

#endif
