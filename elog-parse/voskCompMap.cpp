#include <voskCompMap.h>

namespace vosk
{

// Components of the service processor's firmware.
const HashItem<> CompTable[] = {
    {0x2600, "plask"},
    {0x2700, "powr"},
    {0x2A00, "mirvc"},
    {0x3100, "vosk"},
    {0xE500, "nuvf"},
};
const int CompTableSz = TableSize(CompTable);

// Components of the host firmware; searched from row 0. An ID without a row
// takes the lookup's fallback.
const HashItem<> CompQVTable[] = {
    {0x0000, "myname"},
    {0x0100, "vosk"},
    {0x0200, "devfw"},
    {0x0300, "brixo"},
    {0x0400, "xbrixo"},
    {0x0500, "initservice"},
    {0x0600, "farsk"},
    {0x0700, "i2c"},
    {0x0800, "vfs"},
    {0x0900, "tolk"},
    {0x0A00, "tulv"},
    {0x0D00, "tulvbrixo"},
    {0x0E00, "eeprom"},
    {0x0F00, "intr"},
    {0x1100, "mbox"},
    {0x1200, "dump"},
    {0x1400, "mdia"},
    {0x1600, "util"},
    {0x1700, "istep"},
    {0x1800, "attn"},
    {0x1900, "scan"},
    {0x1A00, "runtime"},
    {0x1D00, "vpd"},
    {0x1E00, "secure"},
    {0x2200, "quell"},
    {0x2300, "gpio"},
    {0x2400, "lpc"},
    {0x2500, "ipmi"},
    {0x2600, "drosk"},
    {0x3100, "qv-trace"},
    {0xE500, "nuvf"},
};
const int CompQVTableSz = TableSize(CompQVTable);

} // namespace vosk
