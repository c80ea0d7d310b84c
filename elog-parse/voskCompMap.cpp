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

// Components of the host firmware; searched from row 0.
const HashItem<> CompQVTable[] = {
    {0x0000, "myname"},
    {0x0100, "vosk"},
    {0x0300, "brixo"},
    {0x0500, "initservice"},
    {0x0700, "i2c"},
    {0x0900, "tolk"},
    {0x0A00, "tulv"},
    {0x0E00, "eeprom"},
    {0x1100, "mbox"},
    {0x1A00, "runtime"},
    {0x1D00, "vpd"},
    {0x1E00, "secure"},
    {0x3100, "qv-trace"},
    {0xE500, "nuvf"},
};
const int CompQVTableSz = TableSize(CompQVTable);

} // namespace vosk
