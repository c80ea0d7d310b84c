/*
 * Defines the tables that turn coded log fields into text: event type, severity, subsystem,
 * callout priority, log state, action flags, termination flags, clock state, and a map from
 * service procedure names to descriptions. Each value table begins with a code-0 row whose text
 * names the field itself, followed by the value rows. Where a real value is 0, it appears as a
 * second code-0 row. HashItem tables map whole values, HashFlagItem tables map single bits of a
 * flag word, and each table has a Sz constant beside it.
 */
#include <voskhashtables.h>

// Codes are one byte and sparse: between 0x02 and 0x08, for example, no code has text.
const vosk::HashItem<> EventTypeTable[] = {
    {0x00, "Event Type"},
    {0x00, "Not Applicable"},
    {0x01, "Miscellaneous, Informational Only"},
    {0x02, "Tracing Event"},
    {0x08, "Dump Notification"},
    {0x10, "Previous error, now corrected"},
    {0x20, "System resources, manually deconfigured"},
    {0x21, "System resources deconfigured by system"},
    {0x22, "Resource Deconfiguration Notification"},
    {0x30, "Customer environmental problem back to normal"},
    {0x40, "Concurrent Maintenance"},
    {0x60, "Capacity Upgrade Event"},
    {0x70, "Resources sparing event"},
    {0x80, "Dynamic Runtime Deconfiguration"},
    {0xD0, "Normal system/platform power off/shutdown"},
    {0xE0, "Platform power off with out shutdown"},
};
const int EventTypeTableSz = vosk::TableSize(EventTypeTable);

// The texts group by high nibble: 0x2x rows are predictive, 0x4x unrecoverable, 0x5x critical and
// 0x7x symptom, with the low nibble naming the variant.
const vosk::HashItem<> VoskSevTable[] = {
    {0x00, "Event Severity"},
    {0x00, "Informational Event"},
    {0x10, "Recovered Error"},
    {0x20, "Predictive Error"},
    {0x21, "Predictive Error, Degraded Performance"},
    {0x22, "Predictive Error, Correctable"},
    {0x23, "Predictive Error, Correctable, Degraded"},
    {0x24, "Predictive Error, Redundancy Lost"},
    {0x40, "Unrecoverable Error"},
    {0x41, "Unrecoverable Error, Degraded Performance"},
    {0x44, "Unrecoverable Error, Loss of Redundancy"},
    {0x45, "Unrecoverable, Loss of Redundancy + Performance"},
    {0x48, "Unrecoverable Error, Loss of Function"},
    {0x50, "Critical Error, Scope of Failure unknown"},
    {0x51, "Critical Error, System Termination"},
    {0x52, "Critical Error, System Failure likely or imminent"},
    {0x53, "Critical Error, Partition(s) Termination"},
    {0x54, "Critical Error, Partition(s) Failure likely or imminent"},
    {0x60, "Error detected during diagnostic test"},
    {0x61, "Diagostic error, resource w/incorrect results"},
    {0x71, "Symptom Recovered"},
    {0x72, "Symptom Predictive"},
    {0x74, "Symptom Unrecoverable"},
    {0x76, "Symptom Diag Err"},
};
const int VoskSevTableSz = vosk::TableSize(VoskSevTable);

// Rows group by high nibble, with an x0 row naming the group and the rows after it naming its
// parts, as 0x10 for the processor subsystem and 0x11 to 0x14 for its pieces. Rows are not all in
// code order: 0x4E and 0x8C come last.
const vosk::HashItem<> VoskSubSysTable[] = {
    {0x00, "Subsystem"},
    {0x00, "Reserved"},
    {0x10, "Processor Subsystem"},
    {0x11, "Processor FRU"},
    {0x12, "Processor Chip Cache"},
    {0x13, "Processor Unit (CPU)"},
    {0x14, "Processor Bus Controller"},
    {0x20, "Memory Subsystem"},
    {0x21, "Memory Controller"},
    {0x22, "Memory Bus Interface"},
    {0x23, "Memory DIMM"},
    {0x24, "Memory Card/FRU"},
    {0x25, "External Cache"},
    {0x30, "I/O Subsystem"},
    {0x31, "I/O Hub"},
    {0x32, "I/O Bridge"},
    {0x33, "I/O bus interface"},
    {0x34, "I/O Processor"},
    {0x35, "SMA Hub"},
    {0x36, "Remote I/O and Hub"},
    {0x37, "Remote I/O and Bridge"},
    {0x38, "PCI Bridge Chip"},
    {0x39, "I/O bridge chip, global"},
    {0x3A, "I/O bridge chip, slot"},
    {0x3B, "InfiniBand Hub"},
    {0x3C, "InfiniBand Bridge"},
    {0x40, "I/O Adapter Subsystem"},
    {0x41, "I/O Adapter Communication"},
    {0x46, "I/O Device Subsystem"},
    {0x47, "I/O Device Disk"},
    {0x4C, "I/O External Peripheral"},
    {0x4D, "I/O External Peripheral Local Work Station"},
    {0x50, "CEC Hardware Subsystem"},
    {0x51, "CEC Hardware: Service Processor A"},
    {0x52, "CEC Hardware: Service Processor B"},
    {0x53, "CEC Hardware: Node Controller"},
    {0x55, "CEC Hardware: VPD Interface"},
    {0x56, "CEC Hardware: I2C Devices"},
    {0x57, "CEC Hardware: CEC Chip Interface"},
    {0x57, "CEC Hardware: JTAG interface"},
    {0x58, "CEC Hardware: Clock"},
    {0x59, "CEC Hardware: Operator Panel"},
    {0x5A, "CEC Hardware: Time-Of-Day Hardware"},
    {0x5B, "CEC Hardware: Memory Device"},
    {0x5C, "CEC Hardware: Hypervisor-Service Processor Interface"},
    {0x5D, "CEC Hardware: Service Network"},
    {0x5E, "CEC Hardware: Redundansy Zorv"},
    {0x60, "Power/Cooling Subsystem"},
    {0x61, "Power Supply"},
    {0x62, "Power Control Hardware"},
    {0x63, "Fan (AMD)"},
    {0x70, "Miscellaneous"},
    {0x71, "Pello Subsystem & Hardware"},
    {0x72, "Test Tool"},
    {0x73, "Removable Media"},
    {0x74, "Multiple Subsystems"},
    {0x75, "Not Applicable"},
    {0x76, "Miscellaneous"},
    {0x7A, "Hypervisor lost communication with service processor"},
    {0x7B, "Service processor lost communication with Hypervisor"},
    {0x7C, "Service processor lost communication with Pello"},
    {0x7D, "Pello lost communication with logical partition"},
    {0x7E, "Pello lost communication with BPA"},
    {0x7F, "Pello lost communication with another Pello"},
    {0x80, "Platform Firmware"},
    {0x81, "Service Processor Firmware"},
    {0x82, "System Hypervisor Firmware"},
    {0x83, "Partition Firmware"},
    {0x84, "Bramt Firmware"},
    {0x85, "System Power Control Network Firmware"},
    {0x86, "Bulk Power Firmware"},
    {0x87, "Pello Code"},
    {0x8A, "Kestle"},
    {0x8B, "Mirv"},
    {0x90, "Software"},
    {0x91, "Operating System software"},
    {0x92, "Kelvo software"},
    {0x93, "Application software"},
    {0xA0, "External Environment"},
    {0xA1, "Input Power Source (ac)"},
    {0xA2, "Room Ambient Temperature"},
    {0xA3, "User Error"},
    {0x4E, "I/O Storage Mezza Expansion Subsystem"},
    {0x8C, "Digital Power Supply Subsystem"},
};
const int VoskSubSysTableSz = vosk::TableSize(VoskSubSysTable);

// Priorities run from 6 down to 1 rather than in rising code order, after the code-0 title row.
const vosk::HashItem<> SrciPriorityTable[] = {
    {0, "Priority"},
    {6, "Mandatory, replace all with this type as a unit"},
    {5, "Medium Priority"},
    {4, "Medium Priority A, replace these as a group"},
    {3, "Medium Priority B, replace these as a group"},
    {2, "Medium Priority C, replace these as a group"},
    {1, "Lowest priority replacement"},
};
const int SrciPriorityTableSz = vosk::TableSize(SrciPriorityTable);

// No state uses code 0, so the only code-0 row is the title.
const vosk::HashItem<> LogStateTable[] = {
    {0x00, "Action Status"},
    {0x52, "Ready"},
    {0x4E, "Invalid State"},
    {0x43, "Committed"},
    {0x50, "Processed"},
    {0x44, "No Action Required"},
    {0x53, "Sent to Hypervisor"},
    {0x56, "Received by Hypervisor"},
    {0x58, "Hypervisor Notified"},
    {0x45, "Reported to Opr Sys"},
    {0x46, "Not Reported to Opr Sys"},
};
const int LogStateTableSz = vosk::TableSize(LogStateTable);

// Each value row is one bit of a 16-bit word, so a word can combine several: 0xA000 is 0x8000,
// service action required, plus 0x2000, report externally.
const vosk::HashFlagItem<> VoskActionTable[] = {
    {0x0000, "Action Flags"},
    {0x2000, "Report Externally"},
    {0x8000, "Service Action Required"},
    {0x4000, "Event not customer viewable"},
    {0x1000, "Report to Pello only"},
    {0x0800, "Pello Call Home"},
    {0x0100, "Service Processor Call Home Required"},
    {0x0400, "Isolation Incomplete, further analysis required"},
    {0x0080, "Software Error - Pravos Only"},
    {0x0040, "Hardware Error - Pravos Only"},
};
const int VoskActionTableSz = vosk::TableSize(VoskActionTable);

// Each value row is one bit of a 32-bit word: 0x82000000 combines hardware checkstop with one or
// more resources deconfigured.
const vosk::HashFlagItem<> TermStateTable[] = {
    {0x00000000, "Error Status Flags"},
    {0x80000000, "Hardware CheckStop"},
    {0x20000000, "Firmware Termination"},
    {0x10000000, "Boot termination in manufacturing mode"},
    {0x08000000, "Boot Termination due to insufficient resources"},
    {0x02000000, "One or more resources deconfigured"},
    {0x01000000, "One or more resources persistently deconfigured"},
};
const int TermStateTableSz = vosk::TableSize(TermStateTable);

// Single bits again: 0x00000700 combines the processor, I/O and mainstore clock rows.
const vosk::HashFlagItem<> ClockStateTable[] = {
    {0x00000000, "Clock State"},
    {0x00008000, "I/O Bridge Clock Domain Started"},
    {0x00000400, "Processor clocks started"},
    {0x00000200, "I/O Clocks started"},
    {0x00000100, "Mainstore clocks started"},
};
const int ClockStateTableSz = vosk::TableSize(ClockStateTable);

// Descriptions of the service procedures a callout can name. The texts say
// only which kind of procedure each name is; they live here so that fuller
// descriptions can replace them in one place.
#define ZORV_SP(n) {"ZorvSP" #n, "Service processor procedure ZorvSP" #n}
// PWR_PROC(1900) expands to {"PWR1900", "Power procedure PWR1900"}, with the number as both the
// name suffix and part of the text.
#define PWR_PROC(n) {"PWR" #n, "Power procedure PWR" #n}
// Numbers are stringized exactly as written, so ZORV_SP(08) yields "ZorvSP08" with its leading
// zero. The token is never read as an integer, so 08 and 09 are never taken as octal. Numbers left
// out of the lists have no entry.
const ProcedureMap voskProcMap[] = {
    ZORV_SP(01), ZORV_SP(02), ZORV_SP(03), ZORV_SP(04), ZORV_SP(05), ZORV_SP(06), ZORV_SP(07),
    ZORV_SP(08), ZORV_SP(09), ZORV_SP(10), ZORV_SP(14), ZORV_SP(16), ZORV_SP(17), ZORV_SP(18),
    ZORV_SP(23), ZORV_SP(27), ZORV_SP(28), ZORV_SP(30), ZORV_SP(31), ZORV_SP(32), ZORV_SP(33),
    ZORV_SP(34), ZORV_SP(36), ZORV_SP(38), ZORV_SP(40), ZORV_SP(45), ZORV_SP(46), ZORV_SP(47),
    ZORV_SP(48), ZORV_SP(49), ZORV_SP(52), ZORV_SP(55), ZORV_SP(64), ZORV_SP(65), ZORV_SP(66),
    ZORV_SP(68), ZORV_SP(70), ZORV_SP(76), ZORV_SP(78), ZORV_SP(79), ZORV_SP(80), ZORV_SP(83),
    ZORV_SP(84), ZORV_SP(85), ZORV_SP(86), ZORV_SP(87), ZORV_SP(88), ZORV_SP(89), ZORV_SP(90),
    PWR_PROC(1900), PWR_PROC(1902), PWR_PROC(1903), PWR_PROC(1904), PWR_PROC(1906), PWR_PROC(1907),
    PWR_PROC(1908), PWR_PROC(1909), PWR_PROC(1911), PWR_PROC(1912), PWR_PROC(1915), PWR_PROC(1916),
    PWR_PROC(1917), PWR_PROC(1918), PWR_PROC(1920), PWR_PROC(2402),
};
#undef ZORV_SP
#undef PWR_PROC
const int voskProcMapSz = vosk::TableSize(voskProcMap);
