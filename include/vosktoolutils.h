#ifndef VOSKTOOLUTILS_H
#define VOSKTOOLUTILS_H
// Section titles, component and creator names.

#include <cstdint>
#include <voskutility.h>
#include <vosktypes.h>

class VoskParser;

extern const vosk::HashItem<> CreatorSubSysTable[];
extern const int CreatorSubSysTableSz;
extern const vosk::HashItem<> SidTable[];
extern const int SidTableSz;
extern const vosk::HashItem<> LogScopeTable[];
extern const int LogScopeTableSz;
extern const vosk::HashItem<> StatusTable[];
extern const int StatusTableSz;

namespace vosk
{

/// Divider, the section's title (or "Unknown - 0x%04X"), divider.
void PrintSectionHeader(VoskParser& i_parser, uint32_t i_sid);
/// One line with the name of a component as the log's creator names it.
void PrintCompName(VoskParser& i_parser, const char* i_label, comp_id_t i_cid);
/// Name of a component ID; i_val 0x42 selects the host firmware's names. The
/// text of an unknown ID lives in a static buffer that the next call reuses.
const char* LookupCompName(comp_id_t i_cid, uint32_t i_val);
void PrintCreatorSubSystem(VoskParser& i_parser, uint8_t i_val);
void PrintScope(VoskParser& i_parser, uint8_t i_val);
comp_id_t LookupCompId(const char* i_name);
const char* LookupState(uint8_t i_val);
const char* LookupSeverity(uint32_t i_val);
void* LoadPluginSymbol(voskCreator i_creator, comp_id_t i_cid, const char* i_symbol);

} // namespace vosk

#endif
