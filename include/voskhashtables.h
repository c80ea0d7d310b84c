#ifndef VOSKHASHTABLES_H
#define VOSKHASHTABLES_H
// Value-to-text tables printed under their own label: row 0 holds the label
// and is never searched.

#include <voskutility.h>

extern const vosk::HashItem<> EventTypeTable[];
extern const int EventTypeTableSz;
extern const vosk::HashItem<> VoskSevTable[];
extern const int VoskSevTableSz;
extern const vosk::HashItem<> VoskSubSysTable[];
extern const int VoskSubSysTableSz;
extern const vosk::HashItem<> SrciPriorityTable[];
extern const int SrciPriorityTableSz;
extern const vosk::HashItem<> LogStateTable[];
extern const int LogStateTableSz;

extern const vosk::HashFlagItem<> VoskActionTable[];
extern const int VoskActionTableSz;
extern const vosk::HashFlagItem<> TermStateTable[];
extern const int TermStateTableSz;
extern const vosk::HashFlagItem<> ClockStateTable[];
extern const int ClockStateTableSz;

/// A service procedure and its description.
struct ProcedureMap
{
    const char* ProcName;
    const char* Description;
};
extern const ProcedureMap voskProcMap[];
extern const int voskProcMapSz;

#endif
