#ifndef UTILFILE_H
#define UTILFILE_H
// File stream over a C stream: a named file it opens and owns, or an already
// open stream (standard input) that it never closes.

#include <cstdint>
#include <cstdio>
#include <string>
#include <utilstream.h>

#define UTIL_FILE_INVALID_NM ""

class UtilFile : public UtilStream
{
  public:
    UtilFile();
    explicit UtilFile(FILE* i_stream);
    explicit UtilFile(const char* i_filePathName);
    ~UtilFile() override;

    void FileName(const char* i_name);
    const char* FileName() const { return iv_filePathName.c_str(); }

    void Open(const char* i_mode) { Open(i_mode, false); }
    void Open(const char* i_mode, bool i_flag);
    bool isOpen() const { return iv_fp != nullptr; }
    void Close();

    uint32_t read(void* o_buffer, uint32_t i_size) override;
    uint32_t write(const void* i_buffer, uint32_t i_size) override;
    uint32_t seek(int i_pos, whence i_whence) override;
    uint32_t size() override;
    bool eof() override;

    uint32_t fpos();
    bool exists() const;
    static bool exists(const char* i_path);
    /// Writes all i_len bytes to the descriptor, again after an interrupted or
    /// short write; false when a write fails or writes nothing.
    static bool writeAll(int i_fd, const void* i_data, size_t i_len);

    /// errno of the last failed open or read, 0 when none failed.
    int lastErrno() const { return iv_errno; }

  private:
    uint32_t _read(void* o_buffer, uint32_t i_size, bool i_fromStart);

    std::string iv_filePathName;
    FILE*       iv_fp;
    int         iv_errno;
};

#endif
