// libFuzzer harness: runs the front end's own display paths on arbitrary
// bytes: the text report of every log (trace sections included), its XML
// document (checked for well-formedness here), the hand-off of its trace
// buffers to temporary files, and the raw dump. A report far bigger than the
// input fails the run: no count or length in the data may make the tool
// print what the data does not hold.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vosk.h>
#include <voskentry.h>
#include <voskloader.h>
#include <xmlcheck.h>

namespace
{

// The bound on what an input may print, text report and raw dump together,
// and on each XML document: a multiple of its size and a constant for the
// headings of a log. The benchmark input prints 18 times its size (text and
// raw dump) and 7 times in XML, a seed log of under 100 bytes up to 47 times.
constexpr size_t REPORT_MULTIPLE = 128;
constexpr size_t REPORT_CONSTANT = 64 * 1024;

bool tooBig(size_t i_report, size_t i_input)
{
    return i_report > REPORT_MULTIPLE * i_input + REPORT_CONSTANT;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The reports go to a file in memory whose size is measured after each
    // input; only the sanitizers and the checks here speak.
    int l_fd = memfd_create("vosk-report", MFD_CLOEXEC);
    if (l_fd < 0 || dup2(l_fd, STDOUT_FILENO) < 0)
        abort();
    close(l_fd);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* i_data, size_t i_size)
{
    if (i_size > 1 << 20)
        return 0;
    VoskLoader l_loader;
    l_loader.setInput(i_data, static_cast<uint32_t>(i_size));
    arguments l_args;
    memset(&l_args, 0, sizeof(l_args));
    l_args.iv_ltrace = true;
    l_args.iv_skipTrace = true;
    while (VoskEntry* l_next = l_loader.next())
    {
        std::unique_ptr<VoskEntry> l_log(l_next);
        voskPrintLog(*l_log, l_args);

        std::string l_xml = voskXmlDocument(*l_log);
        std::string l_error = testutil::xmlShapeError(l_xml);
        if (!l_error.empty())
        {
            fprintf(stderr, "malformed XML: %s\n", l_error.c_str());
            abort();
        }
        if (tooBig(l_xml.size(), i_size))
        {
            fprintf(stderr, "XML document of %zu bytes from %zu bytes of input\n", l_xml.size(), i_size);
            abort();
        }

        voskWriteTraceFiles(*l_log);
        voskRemoveTraceFiles();

        voskPrintRaw(g_Parser, *l_log, l_loader);
    }

    fflush(stdout);
    long l_report = ftell(stdout);
    if (l_report < 0 || tooBig(static_cast<size_t>(l_report), i_size))
    {
        fprintf(stderr, "report of %ld bytes from %zu bytes of input\n", l_report, i_size);
        abort();
    }
    if (ftruncate(STDOUT_FILENO, 0) != 0 || fseek(stdout, 0, SEEK_SET) != 0)
        abort();
    return 0;
}
