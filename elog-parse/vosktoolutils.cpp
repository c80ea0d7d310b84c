/*
 * Maps log codes to display text for the report. Lookup tables cover creator subsystems, section
 * ids, event scopes and status codes, and functions turn a code into a heading or label, falling
 * back to a formatted code when no table row matches. Several functions return pointers into their
 * own static buffers, so each result stays valid only until the next call of the same function.
 * How a component id is shown depends on the creator subsystem of the parser's parent log.
 */
#include <vosktoolutils.h>

#include <cstdio>
#include <cstring>
#include <voskCompMap.h>
#include <voskentry.h>
#include <voskhashtables.h>
#include <voskparser.h>

// The keys are the same character codes that PrintCompName switches on: 0x45 is 'E', 0x57 is 'W',
// 0x48 is 'H' and 0x42 is 'B'.
const vosk::HashItem<> CreatorSubSysTable[] = {
    {0x43, "Pello Console"},
    {0x45, "Quarn Error Logger"},
    {0x48, "Hypervisor"},
    {0x57, "Power Control Network"},
    {0x4C, "Partition Firmware"},
    {0x53, "Bramt"},
    {0x42, "Kestle"},
    {0x54, "Mirv"},
    {0x4D, "I/O Drawer"},
    {0x4B, "Suvin"},
    {0x50, "TessarNV"},
};
const int CreatorSubSysTableSz = vosk::TableSize(CreatorSubSysTable);

const vosk::HashItem<> SidTable[] = {
    {0x5048, "Private Header"},
    {0x5548, "User Header"},
    {0x5053, "Primary System Reference Code"},
    {0x4548, "Extended User Header"},
    {0x4D54, "Machine Type/Model & Serial Number"},
    {0x5353, "Secondary System Reference Code"},
    {0x5544, "User Defined Data"},
    {0x4544, "Extended User Defined Data"},
};
const int SidTableSz = vosk::TableSize(SidTable);

const vosk::HashItem<> LogScopeTable[] = {
    {1, "Single Partition"},
    {2, "Mutiple Partions"},
    {3, "Single Platform"},
    {4, "Multiple Platforms"},
};
const int LogScopeTableSz = vosk::TableSize(LogScopeTable);

const vosk::HashItem<> StatusTable[] = {
    {0, "Operation Successful"},
    {67, "Corrupt Input Data"},
    {122, "Buffer provided by caller too small"},
    {68, "Duplicate Entry Id or Primary SRC"},
};
const int StatusTableSz = vosk::TableSize(StatusTable);

namespace vosk
{

void PrintSectionHeader(VoskParser& i_parser, uint32_t i_sid)
{
    // The buffer is static so the returned title outlives the call, but each unknown id overwrites
    // it. Fifty bytes holds "Unknown - 0x" plus eight hex digits.
    static char s_title[50];
    const HashItem<>* l_row = TableLookup(i_sid, SidTable, SidTableSz);
    const char* l_title = s_title;
    // A known title goes through LoadMsg before printing. An unknown id prints as formatted text,
    // for example 0x1234 gives "Unknown - 0x1234".
    if (l_row)
        l_title = i_parser.LoadMsg(l_row->iv_Val);
    else
        snprintf(s_title, sizeof(s_title), "Unknown - 0x%04X", i_sid);
    i_parser.PrintDivider();
    i_parser.PrintHeading(l_title);
    i_parser.PrintDivider();
}

void PrintCompName(VoskParser& i_parser, const char* i_label, comp_id_t i_cid)
{
    voskHndl_t l_log = i_parser.Parent();
    uint8_t l_creator = l_log ? l_log->creatorSubSys() : 0;
    // With no parent log the creator is 0, which falls to the default and prints the id as four
    // hex digits.
    switch (l_creator)
    {
        case 'E':
        case 'W':
            i_parser.PrintString(i_label, LookupCompName(i_cid, 0));
            return;
        case 'H':
            // 'H' shows a nonzero id as two characters, high byte first, so 0x4142 prints as AB.
            // An id of 0 breaks out to the hex number instead.
            if (i_cid != 0)
            {
                char l_text[3] = {static_cast<char>(i_cid >> 8), static_cast<char>(i_cid & 0xFF), 0};
                i_parser.PrintString(i_label, l_text);
                return;
            }
            break;
        case 'B':
            // 'B' uses the QV table for every label except "Log Committed by", which uses the
            // general table.
            if (i_label && strcmp(i_label, "Log Committed by") == 0)
                i_parser.PrintString(i_label, LookupCompName(i_cid, 0));
            else
                i_parser.PrintString(i_label, LookupCompName(i_cid, 0x42));
            return;
        default:
            break;
    }
    i_parser.PrintNumber(i_label, "%04X", i_cid);
}

const char* LookupCompName(comp_id_t i_cid, uint32_t i_val)
{
    static char s_name[16];
    // An i_val of 0x42 selects CompQVTable; any other value selects CompTable.
    const HashItem<>* l_row = (i_val == 0x42) ? TableLookup(uint32_t(i_cid), CompQVTable, CompQVTableSz)
                                              : TableLookup(uint32_t(i_cid), CompTable, CompTableSz);
    if (l_row)
        return l_row->iv_Val;
    // An unmatched nonzero id becomes two characters in the shared static buffer. An id below
    // 0x100 gives an empty string, because the first byte is then 0. A zero id gives "0x0000".
    if (i_cid != 0)
    {
        s_name[0] = static_cast<char>(i_cid >> 8);
        s_name[1] = static_cast<char>(i_cid & 0xFF);
        s_name[2] = 0;
    }
    else
        snprintf(s_name, sizeof(s_name), "0x%04X", 0);
    return s_name;
}

void PrintCreatorSubSystem(VoskParser& i_parser, uint8_t i_val)
{
    i_parser.PrintTableItem(uint32_t(i_val), "Creator Subsystem", CreatorSubSysTable, CreatorSubSysTableSz);
}

void PrintScope(VoskParser& i_parser, uint8_t i_val)
{
    i_parser.PrintTableItem(uint32_t(i_val), "Event Scope", LogScopeTable, LogScopeTableSz);
}

comp_id_t LookupCompId(const char* i_name)
{
    const HashItem<>* l_row = TableLookup(i_name, CompTable, CompTableSz, CompNameCmp());
    // A name not found in CompTable yields 0.
    return l_row ? static_cast<comp_id_t>(l_row->iv_Key) : 0;
}

const char* LookupState(uint8_t i_val)
{
    static char s_buf[50];
    // Row 0 of LogStateTable is skipped, so only rows 1 onward can match.
    const HashItem<>* l_row = TableLookup(uint32_t(i_val), LogStateTable + 1, LogStateTableSz - 1);
    if (l_row)
        return l_row->iv_Val;
    snprintf(s_buf, sizeof(s_buf), "Unknown - 0x%02X", i_val);
    return s_buf;
}

const char* LookupSeverity(uint32_t i_val)
{
    static char s_buf[50];
    // Only the low byte is looked up and printed: 0x1240 is looked up as 0x40, and if it is
    // missing it prints "Unknown - 0x40".
    const HashItem<>* l_row = TableLookup(i_val & 0xFF, VoskSevTable + 1, VoskSevTableSz - 1);
    if (l_row)
        return l_row->iv_Val;
    snprintf(s_buf, sizeof(s_buf), "Unknown - 0x%02X", i_val & 0xFF);
    return s_buf;
}

// Returns no symbol for any creator, component or name.
void* LoadPluginSymbol(voskCreator, comp_id_t, const char*)
{
    return nullptr;
}

} // namespace vosk
