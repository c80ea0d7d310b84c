#ifndef VOSK_H
#define VOSK_H
// Command-line front end: the display operation and the text report with its
// trace hand-off.

#include <string>
#include <vector>
#include <voskargs.h>
#include <voskusrparser.h>

class VoskEntry;

/// The text formatter on standard output: every text report and raw dump.
extern VoskUsrParser g_Parser;
/// Temporary files of the service-processor and host-firmware traces of the
/// log being shown; empty between logs.
extern std::vector<std::string> g_TempFiles;
extern std::vector<std::string> g_TempFilesQV;

toolstatus_t voskDisplayEntryFromFile(const arguments& i_args);
void voskDisplayVersion();
/// Prints the log's report and hands its trace buffers to the trace tool.
void voskPrintLog(VoskEntry& i_log, const arguments& i_args);

#endif
