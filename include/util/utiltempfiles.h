#ifndef UTILTEMPFILES_H
#define UTILTEMPFILES_H
// Temporary files that must not outlive the tool: trace buffers handed to the
// external trace tool, and XML documents until they are whole. An
// interruption (SIGINT, SIGTERM, SIGPIPE, or SIGHUP when the terminal goes
// away) removes every file still registered and then ends the tool as the
// signal would; a signal the tool was started with ignored stays ignored.

#include <string>

namespace UtilTempFiles
{

/// Creates a new file, exclusive and readable and writable by its owner only,
/// from a mkstemps template (i_suffixLen characters after the XXXXXX), and
/// registers it for removal. The template receives the name. Returns the
/// open descriptor, which programs the tool starts do not inherit, or -1 when
/// the file could not be created.
int create(char* io_template, int i_suffixLen = 0);

/// Removes a file made by create() and forgets it.
void remove(const std::string& i_name);

/// Gives a file made by create() its final name, replacing any file of that
/// name, and forgets it. False when the rename fails: the file then keeps its
/// temporary name and stays registered.
bool rename(const std::string& i_name, const std::string& i_final);

} // namespace UtilTempFiles

#endif
