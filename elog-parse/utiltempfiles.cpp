#include <utiltempfiles.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <sys/random.h>
#include <unistd.h>
#include <vector>

namespace
{

const int CLEANUP_SIGNALS[] = {SIGINT, SIGTERM, SIGPIPE, SIGHUP};

// The files to remove on a signal. The handler only reads the list: every
// change of it is made with the cleanup signals blocked.
std::vector<std::string>& files()
{
    static std::vector<std::string> s_files;
    return s_files;
}

void removeOnSignal(int i_signal)
{
    for (const std::string& l_f : files())
        unlink(l_f.c_str());
    signal(i_signal, SIG_DFL);
    raise(i_signal);
}

// Blocks the cleanup signals for the life of the object.
class SignalsBlocked
{
  public:
    SignalsBlocked()
    {
        sigset_t l_set;
        sigemptyset(&l_set);
        for (int l_sig : CLEANUP_SIGNALS)
            sigaddset(&l_set, l_sig);
        sigprocmask(SIG_BLOCK, &l_set, &iv_old);
    }
    ~SignalsBlocked() { sigprocmask(SIG_SETMASK, &iv_old, nullptr); }
    SignalsBlocked(const SignalsBlocked&) = delete;
    SignalsBlocked& operator=(const SignalsBlocked&) = delete;

  private:
    sigset_t iv_old;
};

// Takes the file off the list; false when it is not on it. The caller blocks
// the cleanup signals.
bool forget(const std::string& i_name)
{
    std::vector<std::string>& l_files = files();
    for (auto l_it = l_files.begin(); l_it != l_files.end(); ++l_it)
    {
        if (*l_it == i_name)
        {
            l_files.erase(l_it);
            return true;
        }
    }
    return false;
}

// Installs the handler once, before the first file exists.
void installHandler()
{
    static bool s_installed = false;
    if (s_installed)
        return;
    s_installed = true;
    struct sigaction l_act;
    memset(&l_act, 0, sizeof(l_act));
    l_act.sa_handler = removeOnSignal;
    sigemptyset(&l_act.sa_mask);
    for (int l_sig : CLEANUP_SIGNALS)
        sigaddset(&l_act.sa_mask, l_sig);
    for (int l_sig : CLEANUP_SIGNALS)
    {
        struct sigaction l_old;
        if (sigaction(l_sig, nullptr, &l_old) == 0 && l_old.sa_handler != SIG_IGN)
            sigaction(l_sig, &l_act, nullptr);
    }
}

} // namespace

namespace UtilTempFiles
{

int create(char* io_template, int i_suffixLen)
{
    installHandler();
    SignalsBlocked l_blocked;
    int l_fd = mkostemps(io_template, i_suffixLen, O_CLOEXEC);
    if (l_fd >= 0)
        files().push_back(io_template);
    return l_fd;
}

int createUnnamed(const std::string& i_dir)
{
    // Naming such a file goes through its entry in /proc.
    static const bool s_nameable = access("/proc/self/fd", F_OK) == 0;
    if (!s_nameable)
        return -1;
    return open(i_dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
}

bool link(int i_fd, const std::string& i_final)
{
    char l_self[32];
    snprintf(l_self, sizeof(l_self), "/proc/self/fd/%d", i_fd);
    return linkat(AT_FDCWD, l_self, AT_FDCWD, i_final.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

bool linkTemporary(int i_fd, const std::string& i_final, std::string& o_name)
{
    static const char CHARS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    installHandler();
    for (int l_try = 0; l_try < 100; ++l_try)
    {
        unsigned char l_random[6];
        if (getrandom(l_random, sizeof(l_random), 0) != static_cast<ssize_t>(sizeof(l_random)))
            return false;
        std::string l_name = i_final + ".";
        for (unsigned char l_byte : l_random)
            l_name += CHARS[l_byte % (sizeof(CHARS) - 1)];
        SignalsBlocked l_blocked;
        if (link(i_fd, l_name))
        {
            files().push_back(l_name);
            o_name = l_name;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

void remove(const std::string& i_name)
{
    SignalsBlocked l_blocked;
    if (forget(i_name))
        ::remove(i_name.c_str());
}

bool rename(const std::string& i_name, const std::string& i_final)
{
    // With the signals blocked, an interruption finds the file either still
    // registered under its temporary name or already renamed and forgotten.
    SignalsBlocked l_blocked;
    if (::rename(i_name.c_str(), i_final.c_str()) != 0)
        return false;
    forget(i_name);
    return true;
}

} // namespace UtilTempFiles
