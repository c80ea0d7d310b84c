#ifndef VOSK_H
#define VOSK_H
// Front end: the display operation, with each log's text report and its trace
// hand-off, raw dump or XML file.

#include <string>
#include <vector>
#include <voskargs.h>
#include <voskusrparser.h>

class VoskEntry;
class VoskLoader;

/// The text formatter on standard output: every text report and raw dump.
extern VoskUsrParser g_Parser;
/// Temporary files of the service-processor and host-firmware traces of the
/// log being shown; empty between logs.
extern std::vector<std::string> g_TempFiles;
extern std::vector<std::string> g_TempFilesQV;

toolstatus_t voskDisplayEntryFromFile(const arguments& i_args);
/// Shows one log of the loader's input as the arguments ask: XML file, raw
/// dump or text report.
toolstatus_t voskDisplayLog(VoskEntry& i_log, const VoskLoader& i_loader, const arguments& i_args);
void voskDisplayVersion();
/// The log's XML document.
std::string voskXmlDocument(VoskEntry& i_log);
/// Writes the log's XML document to its file in the output directory, whole
/// or not at all; false (with a message) when the file cannot be opened or
/// written, an earlier file of that name then being left as it was.
bool voskWriteXml(VoskEntry& i_log, const arguments& i_args);
/// Hex dump of the log's own bytes, as many as the input holds.
void voskPrintRaw(VoskUsrParser& i_parser, VoskEntry& i_log, const VoskLoader& i_loader);
/// Prints the log's report and hands its trace buffers to the trace tool.
void voskPrintLog(VoskEntry& i_log, const arguments& i_args);
/// Writes each trace buffer of the log to a temporary file of its own, named
/// in g_TempFiles or g_TempFilesQV.
void voskWriteTraceFiles(VoskEntry& i_log);
/// Removes the temporary trace files and empties their lists.
void voskRemoveTraceFiles();

#endif
