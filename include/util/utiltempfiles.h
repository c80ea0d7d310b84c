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

/// Opens a new file without a name in directory i_dir, for writing, with mode
/// 0666 less the umask: nothing is left of it, whatever ends the tool, unless
/// link() names it. -1 when the file system or the system has no such files;
/// create() is the way then.
int createUnnamed(const std::string& i_dir);

/// Gives the unnamed file open on i_fd the name i_final, which must be free.
/// False when it cannot, with errno EEXIST when the name is taken.
bool link(int i_fd, const std::string& i_final);

/// Gives the unnamed file open on i_fd a new temporary name, i_final followed
/// by a dot and six random characters, and registers it for removal as
/// create() does. o_name receives the name; false when no name could be given.
bool linkTemporary(int i_fd, const std::string& i_final, std::string& o_name);

/// Removes a file made by create() and forgets it.
void remove(const std::string& i_name);

/// Gives a file made by create() its final name, replacing any file of that
/// name, and forgets it. False when the rename fails: the file then keeps its
/// temporary name and stays registered.
bool rename(const std::string& i_name, const std::string& i_final);

} // namespace UtilTempFiles

#endif
