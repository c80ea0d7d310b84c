#include <voskudlogregister.h>

#include <cinttypes>
#include <cstdio>
#include <utilbufreader.h>
#include <voskudfields.h>

namespace ERRORLOG
{

namespace
{

constexpr int MAX_ACCESS_ARGS = 3;

// A device-framework access type. Types with arguments are logged: their
// arguments, a size byte and the captured data follow the type byte.
struct AccessInfo
{
    const char* text;
    int         argCount;
    const char* argLabels[MAX_ACCESS_ARGS];
};
using AccessType = vosk::HashItem<uint8_t, AccessInfo>;

const AccessType g_accessTypes[] = {
    {0, {"DeviceFW::BRIXO", 1, {"  Brixo address"}}},
    {1, {"DeviceFW::FARSK - not logged", 0, {}}},
    {2, {"DeviceFW::MAILBOX - not logged", 0, {}}},
    {3, {"DeviceFW::PRESENT - not logged", 0, {}}},
    {4, {"DeviceFW::TULV", 1, {"  TULV address"}}},
    {5, {"DeviceFW::SPD", 1, {"  SPD keyword enumaration"}}},
    {6, {"DeviceFW::MVPD", 2, {"  MVPD record", "  MVPD keyword"}}},
    {7, {"DeviceFW::GVPD - not logged", 0, {}}},
    {8, {"DeviceFW::SCAN - not logged", 0, {}}},
    {9, {"DeviceFW::EEPROM", 2, {"  I2C slave device address", "  EEPROM chip number"}}},
    {11, {"DeviceFW::LPC", 2, {"  Range", "  Addr"}}},
    {19, {"DeviceFW::XBRIXO", 1, {"  XBrixo address"}}},
    {20, {"DeviceFW::I2C", 3, {"  I2C port", "  I2C master engine", "  Device address"}}},
    {21, {"DeviceFW::TULVBRIXO", 1, {"  TULVBRIXO address"}}},
    {22, {"DeviceFW::IBBRIXO - not logged", 0, {}}},
};

// The LPC access type is followed by the meaning of its range argument.
constexpr uint8_t ACCESS_TYPE_LPC = 11;
constexpr uint32_t MASTER_PROCESSOR_HUID = 0xFFFFFFFF;

// Prints one register entry. False when the data end inside it.
bool printRegister(VoskUsrParser& i_parser, UtilBufReader& io_reader)
{
    if (!io_reader.has(1))
        return false;
    uint8_t l_type = io_reader.u8();
    const AccessType* l_row = vosk::TableLookup(l_type, g_accessTypes, vosk::TableSize(g_accessTypes));
    const AccessInfo* l_access = l_row ? &l_row->iv_Val : nullptr;
    if (!l_access)
    {
        i_parser.PrintNumber("AccessType", "UNKNOWN 0x%X- not logged", l_type);
        return true;
    }
    i_parser.PrintString("AccessType", l_access->text);
    if (l_type == ACCESS_TYPE_LPC)
        i_parser.PrintString("Ranges", "0=IO,1=MEM,2=FW,3=REG,4=ABS");
    if (l_access->argCount == 0)
        return true;

    for (int i = 0; i < l_access->argCount; ++i)
    {
        if (!io_reader.has(8))
            return false;
        char l_text[24];
        snprintf(l_text, sizeof(l_text), "0x%016" PRIX64, io_reader.u64());
        i_parser.PrintString(l_access->argLabels[i], l_text);
    }
    if (!io_reader.has(1))
        return false;
    uint8_t l_size = io_reader.u8();
    i_parser.PrintNumber("  Register data", "size: 0x%X bytes", l_size);
    const uint8_t* l_data = io_reader.bytes(l_size);
    if (!l_data)
        return false;
    i_parser.PrintHexDump(l_data, l_size);
    return true;
}

} // namespace

// A target record cut short by the end of the data prints its whole fields
// and then the bytes that remain as a hex dump.
void VoskUserDetailsParserLogRegister::parse(voskver_t, VoskUsrParser& i_parser, void* i_pBuffer,
                                             const uint32_t i_buflen) const
{
    UtilBufReader l_reader(i_pBuffer, i_buflen);
    while (l_reader.has(4))
    {
        uint32_t l_huid = l_reader.u32();
        if (l_huid == MASTER_PROCESSOR_HUID)
            i_parser.PrintString("LogRegister", "Target: MASTER_PROCESSOR_CHIP_TARGET_SENTINEL");
        else
            i_parser.PrintNumber("LogRegister", "Target: HUID = 0x%08X", l_huid);

        if (!l_reader.has(1))
            return;
        uint8_t l_count = l_reader.u8();
        for (uint32_t i = 0; i < l_count; ++i)
        {
            if (!printRegister(i_parser, l_reader))
            {
                voskudDumpRest(i_parser, l_reader);
                return;
            }
        }
    }
}

} // namespace ERRORLOG
